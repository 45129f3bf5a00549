#pragma once
#include "platform/math/Rect.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

/// Adds an image's quads or triangles to an overlay list: a plain block without a sprite; the sprite
/// whole (kept in proportion when asked), nine-sliced by its borders, or filled in part (horizontal,
/// vertical or radial). Tiled images are drawn whole. `pixelsPerUnit` scales sliced borders.
void AddImageGeometry(DrawList2D& list, const Rect& area, const Image& image, const Sprite* sprite,
                      Color32 color, float pixelsPerUnit);
