/*
 * Counts every collection request and, on glibc builds where __SANITIZE_ADDRESS__ is not defined,
 * also asks the allocator to return free heap memory to the system; elsewhere only the count
 * changes.
 */
#include "platform/device/GarbageCollector.h"

#include <cstddef>  // defines __GLIBC__ on glibc, so the test below sees it
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/StaticReset.h"

namespace {
int collections = 0;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("GarbageCollector", &GarbageCollector::Reset), true);
}  // namespace

void GarbageCollector::Collect() {
    ++collections;
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}

int GarbageCollector::CollectionCount() {
    return collections;
}

void GarbageCollector::Reset() {
    collections = 0;
}
