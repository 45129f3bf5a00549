/*
 * Turns a sprite into one textured quad in the render queue. Corners places the quad in the world
 * from the sprite's size and pivot, and both the bounds and the drawing use it, so they agree on
 * the shape. The sprite may be null; that is checked before Corners is called.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Ribbon.h"

SpriteRenderer::SpriteRenderer() {
    SetSharedMaterial(Material::DefaultUnlit());
}

// Needs a non-null sprite. The pivot is a fraction of the size and lands on the object's origin:
// width 2 with pivot 0.5 runs from x = -1 to 1, with pivot 0 from 0 to 2. The order is bottom
// left, top left, top right, bottom right.
void SpriteRenderer::Corners(Vector3 out[4]) const {
    const Vector2 size = sprite->worldSize();
    const float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    for (int i = 0; i < 4; ++i)
        out[i] = transform().TransformPoint(local[i]);
}

Bounds SpriteRenderer::bounds() const {
    // Without a sprite the box is a single point at the object.
    if (!sprite) return Bounds(transform().position(), Vector3::zero);
    Vector3 corners[4];
    Corners(corners);
    Bounds box(corners[0], Vector3::zero);
    for (int i = 1; i < 4; ++i)
        box.Encapsulate(corners[i]);
    return box;
}

void SpriteRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    if (!sprite) return;
    // Copied from the shared material on each call, so the sprite's texture never gets written
    // into a material other renderers use.
    drawMaterial = *sharedMaterial();
    drawMaterial.mainTexture = sprite->texture;
    Vector3 corners[4];
    Corners(corners);
    const Rect uv = sprite->uvRect();
    // Flipping swaps the texture edges and leaves the corners alone, so the quad's place and
    // bounds stay the same.
    const float u0 = flipX ? uv.xMax() : uv.xMin(), u1 = flipX ? uv.xMin() : uv.xMax();
    const float v0 = flipY ? uv.yMax() : uv.yMin(), v1 = flipY ? uv.yMin() : uv.yMax();
    // Must follow the corner order of Corners, or the picture appears turned.
    const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    // Depth along the view direction, not straight-line distance: an object 3 ahead and 4 to the
    // side gives 3.
    const float distance = Vector3::Dot(transform().position() - view.position, view.forward);
    DynamicVertex* out = queue.AddVertices(6, drawMaterial, Topology::Triangles, distance, sortingOrder);
    PutQuad(out, corners, uvs, color * drawMaterial.color);
}
