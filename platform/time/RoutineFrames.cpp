/*
 * Recycles coroutine frames through one free list per 64-byte size class, guarded by a mutex.
 * Release finds the list from the size alone, so it needs the same size Allocate was given. Pooled
 * blocks are kept for reuse and not returned to the heap.
 */
#include "platform/time/RoutineFrames.h"

#include <array>
#include <mutex>
#include <new>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Frames are rounded up to a class; larger ones (rare) come from the heap each time.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    std::mutex guard;
    std::array<FreeFrame*, kClasses> free{};
};

FramePool& Pool() {
    // Never destroyed: frames of routines that outlive static destruction may still come back.
    static FramePool* pool = new FramePool();
    return *pool;
}

// Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31; 2049 gives 32, which is past the pool.
// Size 0 wraps to a huge class and so also goes to the heap.
std::size_t ClassOf(std::size_t size) {
    return (size + kClassBytes - 1) / kClassBytes - 1;
}
}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    {
        const std::lock_guard lock(pool.guard);
        if (FreeFrame* frame = pool.free[sizeClass]) {
            pool.free[sizeClass] = frame->next;
            return frame;
        }
    }
    // Takes the full class size, so the block fits a later frame of its class: 100 bytes take 128.
    return ::operator new((sizeClass + 1) * kClassBytes);
}

void RoutineFrames::Release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Pool();
    const std::lock_guard lock(pool.guard);
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = pool.free[sizeClass];
    pool.free[sizeClass] = node;
}

bool RoutineFrames::Pooled() {
    return kPooled;
}
