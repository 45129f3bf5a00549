/*
 * Hands out class ids from 0 upwards, in order of request.
 */
#include "platform/core/ComponentType.h"

namespace {
int typeCount = 0;
}

int detail::NewComponentTypeId() {
    return typeCount++;
}
