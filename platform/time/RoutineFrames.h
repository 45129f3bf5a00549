#pragma once
#include <cstddef>

/// Where routine frames live: size-classed free lists, so a routine started in a frame once warm takes
/// memory a finished one gave back instead of the heap. Builds with AddressSanitizer use the heap, so
/// a frame used after its end is still caught.
namespace RoutineFrames {
void* Allocate(std::size_t size);
void Release(void* frame, std::size_t size) noexcept;
/// False in sanitized builds, where every frame comes from the heap.
bool Pooled();
}  // namespace RoutineFrames
