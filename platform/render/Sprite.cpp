/*
 * Makes a sprite covering a whole texture and converts texel rectangles to texture coordinates.
 */
#include "platform/render/Sprite.h"

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    // The size is read before `texture` is moved from below.
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    sprite->texture = std::move(texture);
    sprite->rect = Rect(0, 0, w, h);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

Rect Sprite::uvRect() const {
    if (!texture) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // A 64-texel-wide area of a 256-texel-wide texture gets width 0.25.
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}
