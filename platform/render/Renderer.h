#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

class RenderQueue;
struct ViewInfo;

/// Base of everything a camera draws: meshes, lines, trails, particles, sprites. An enabled renderer on
/// an active object is drawn by every camera whose culling mask has its object's layer and whose view its
/// bounds touch. Subclasses that override OnEnable or OnDisable call the base version.
class Renderer : public Behaviour {
public:
    /// Among blended things, higher orders draw later (on top); opaque things ignore it.
    int sortingOrder = 0;

    /// The first material, shared with other renderers (never null: the default material until set).
    const std::shared_ptr<Material>& sharedMaterial() const { return shared.front(); }
    /// Replaces the first material (nullptr: the default one).
    void SetSharedMaterial(std::shared_ptr<Material> value);
    /// This renderer's own first material: copied from the shared one on first use, so edits touch only it.
    Material& material();
    /// The materials, one per sub-mesh of what it draws; never empty, no entry null. A mesh with more
    /// sub-meshes than materials draws the rest with the last one; materials past the sub-meshes are unused.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared; }
    /// Replaces the whole list, used as given (null entries: the default material; empty: just it).
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> values);
    /// The renderer's own copies of all its materials (each copied on first use, like material()).
    const std::vector<std::shared_ptr<Material>>& materials();
    /// Replaces the whole list, as SetSharedMaterials does (a material swap on a body part).
    void SetMaterials(std::vector<std::shared_ptr<Material>> values) {
        SetSharedMaterials(std::move(values));
    }

    /// Box around what it draws, in world space.
    virtual Bounds bounds() const = 0;
    /// Adds what it draws to a camera's queue.
    virtual void Collect(RenderQueue& queue, const ViewInfo& view) const = 0;
    /// True when some camera drew it in the last frame.
    bool isVisible() const { return visible; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    Material& Own(std::size_t index);

    std::vector<std::shared_ptr<Material>> shared{Material::Default()};
    /// Which entries of `shared` are this renderer's own copies.
    std::vector<bool> owned{false};
    bool visible = false;
};
