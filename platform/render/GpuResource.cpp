#include "platform/render/GpuResource.h"

namespace {
std::uint64_t nextId = 1;

// A namespace-level list is made before main, so it outlives the assets that function-level statics
// (the built-in meshes, the white texture) keep until exit.
std::vector<std::uint64_t> releasedIds;

std::vector<std::uint64_t>& Released() {
    return releasedIds;
}
}  // namespace

GpuResource::GpuResource() : id(nextId++) {}

GpuResource::~GpuResource() {
    Released().push_back(id);
}

void GpuResource::TakeReleased(std::vector<std::uint64_t>& out) {
    out.clear();
    out.swap(Released());
}
