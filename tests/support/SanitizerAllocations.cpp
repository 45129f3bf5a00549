/*
 * Counts allocations with a malloc hook that adds to a shared counter while a flag is up.
 * InstallHooks must have succeeded before Start, or Stop answers 0 whatever was allocated.
 */
#include "tests/support/SanitizerAllocations.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

#if defined(__SANITIZE_ADDRESS__)
void OnMalloc(const volatile void*, std::size_t) {
    if (counting) allocations++;
}
void OnFree(const volatile void*) {}
#endif
}  // namespace

bool SanitizerAllocations::InstallHooks() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    return installed;
#else
    return false;
#endif
}

void SanitizerAllocations::Start() {
    // Zeroed before the flag goes up: the other way round, an allocation on another thread could
    // be counted and then wiped.
    allocations = 0;
    counting = true;
}

int SanitizerAllocations::Stop() {
    counting = false;
    return allocations.load();
}
