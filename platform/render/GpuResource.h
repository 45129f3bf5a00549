#pragma once
#include <cstdint>
#include <vector>

/// Identity of an asset a drawing backend may keep a copy of (a mesh's buffers, a texture). Each asset
/// gets a unique id; its version goes up whenever its contents change, so a backend re-uploads only then.
/// When the asset dies its id is queued, and the backend frees its copy on its next frame.
class GpuResource {
public:
    GpuResource();
    virtual ~GpuResource();
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    /// Unique in the run; never reused.
    std::uint64_t resourceId() const { return id; }
    /// Changes whenever the contents change.
    std::uint64_t version() const { return contentVersion; }
    /// Marks the contents as changed.
    void MarkChanged() { ++contentVersion; }

    /// Ids of assets destroyed since the last call (the backend frees their copies).
    static void TakeReleased(std::vector<std::uint64_t>& out);

private:
    std::uint64_t id;
    std::uint64_t contentVersion = 1;
};
