#pragma once
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

/// Counts the heap allocations made while counting is on, through the sanitizer's allocation hooks
/// (the sanitizer build, which `make test` is; elsewhere `Available()` is false and tests skip).
class AllocationCounter {
public:
    /// Whether allocations can be counted in this build (installs the hooks once).
    static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }
    /// Starts counting from 0.
    static void Begin() {
        Count() = 0;
        Counting() = true;
    }
    /// Stops counting and answers the allocations since Begin.
    static int End() {
        Counting() = false;
        return Count().load();
    }

private:
    static std::atomic<bool>& Counting() {
        static std::atomic<bool> value{false};
        return value;
    }
    static std::atomic<int>& Count() {
        static std::atomic<int> value{0};
        return value;
    }
    static void OnMalloc(const volatile void*, std::size_t) {
        if (Counting()) ++Count();
    }
    static void OnFree(const volatile void*) {}
};
