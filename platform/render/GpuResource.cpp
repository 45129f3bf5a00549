#include "platform/render/GpuResource.h"

namespace {
std::uint64_t nextId = 1;

// Never destroyed: assets kept by statics of any file (the built-in meshes, the white texture, the sprite
// library) are released during exit in an order no file controls, and each still reports its id here.
std::vector<std::uint64_t>& Released() {
    static auto* released = new std::vector<std::uint64_t>();
    return *released;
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
