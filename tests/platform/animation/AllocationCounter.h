#pragma once
#include <cstddef>

/// Counts heap allocations made through operator new on this thread between Start and Stop.
class AllocationCounter {
public:
    static void Start();
    /// Stops counting and answers how many allocations were made.
    static std::size_t Stop();
};
