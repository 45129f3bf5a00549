#pragma once
#include <memory>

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

    /// The material shared with other renderers (never null: the default material until set).
    const std::shared_ptr<Material>& sharedMaterial() const { return shared; }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    /// This renderer's own material: copied from the shared one on first use, so edits touch only it.
    Material& material();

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
    std::shared_ptr<Material> shared = Material::Default();
    bool ownsMaterial = false;
    bool visible = false;
};
