#pragma once
#include <memory>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

/// A picture cut from a texture: the texel rectangle, the pivot and how many texels make one world
/// unit. UI images and sprite renderers draw it.
struct Sprite {
    /// The texture it comes from.
    std::shared_ptr<Texture> texture;
    /// The area in texels, from the bottom-left corner.
    Rect rect;
    /// The point the sprite is placed by, as a fraction of its size ((0.5, 0.5) is the middle).
    Vector2 pivot{0.5f, 0.5f};
    /// Texels per world unit.
    float pixelsPerUnit = 100.0f;
    /// Texels kept unstretched at each side when drawn sliced (left, bottom, right, top).
    float border[4] = {0, 0, 0, 0};

    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    /// The area in texture coordinates (0..1).
    Rect uvRect() const;
    /// The size in world units.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};
