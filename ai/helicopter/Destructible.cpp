/*
 * Removes the carrying object, and its children go with it.
 */
#include "ai/helicopter/Destructible.h"

#include "platform/core/GameObject.h"

void Destructible::Destroy() {
    Object::Destroy(&gameObject());
}
