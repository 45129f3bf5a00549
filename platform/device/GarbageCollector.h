#pragma once

/// The engine's memory release. There is no collected heap here, so a collection gives freed memory
/// back to the system where the allocator can, and may do nothing.
struct GarbageCollector {
    /// Releases what it can now.
    static void Collect();
    /// Collections asked for since start (tests read it).
    static int CollectionCount();
    /// Back to no collections.
    static void Reset();
};
