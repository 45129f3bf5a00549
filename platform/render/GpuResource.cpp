#include "platform/render/GpuResource.h"

namespace {
std::uint64_t nextId = 1;

std::vector<std::uint64_t>& Released() {
    static std::vector<std::uint64_t> ids;
    return ids;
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
