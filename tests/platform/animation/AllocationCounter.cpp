#include "tests/platform/animation/AllocationCounter.h"

#include <cstdlib>
#include <new>

// This test program's own global operator new, so a test can see whether a hot path allocates.
namespace {
thread_local bool counting = false;
thread_local std::size_t allocations = 0;
}  // namespace

void AllocationCounter::Start() {
    allocations = 0;
    counting = true;
}

std::size_t AllocationCounter::Stop() {
    counting = false;
    return allocations;
}

// Every plain and nothrow form is replaced together, so each allocation is freed by its own kind.
namespace {
void* Allocate(std::size_t size) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
