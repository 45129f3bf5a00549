#pragma once
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

/// Draws a sprite flat in the object's x-y plane, sized by its pixels per unit and the object's scale
/// (markers, muzzle flashes, 2D props). Faces -z, towards a camera that looks along the object's +z.
class SpriteRenderer : public Renderer {
public:
    /// The picture (nullptr draws nothing).
    std::shared_ptr<Sprite> sprite;
    /// Tint, multiplied with the sprite and the material.
    Color color = Color::white;
    /// Mirrors the picture across its vertical or horizontal middle.
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer();

    Bounds bounds() const override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

private:
    void Corners(Vector3 out[4]) const;
    /// The shared material with the sprite's texture, remade when either changes.
    mutable Material drawMaterial;
};
