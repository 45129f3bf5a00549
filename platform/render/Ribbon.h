#pragma once
#include <cstddef>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderQueue.h"

/// Writes two triangles (six vertices) of a quad given by its corners in order around it.
void PutQuad(DynamicVertex* out, const Vector3 corners[4], const Vector2 uvs[4], Color32 color);

/// One point of a strip that faces the camera: where it is, how wide, what colour, and its place
/// along the strip (0..1, for texture coordinates).
struct RibbonPoint {
    Vector3 position;
    float width;
    Color color;
    float along;
};

/// Queues a strip through the points that turns to face the camera (lines and trails); the colours are
/// tinted by the material. Fewer than two points draw nothing.
void QueueRibbon(RenderQueue& queue, const ViewInfo& view, const Material& material,
                 const RibbonPoint* points, std::size_t count, int sortingOrder);
