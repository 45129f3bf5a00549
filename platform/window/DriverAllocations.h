#pragma once
// The video and GL drivers keep some start-up allocations for the life of the process and free them
// only as they are unloaded at exit, which the leak checker of sanitizer builds reports. While one of
// these guards lives, the leak checker ignores the allocations of this thread.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
/// Ignores this thread's allocations in leak reports while alive.
struct DriverAllocations {
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
#else
/// Ignores this thread's allocations in leak reports while alive (nothing to do without sanitizers).
struct DriverAllocations {
    // Declared, not defaulted, so a guard that does nothing still reads as used.
    DriverAllocations() {}
    ~DriverAllocations() {}
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
#endif
