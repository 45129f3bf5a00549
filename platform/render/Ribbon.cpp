/*
 * Turns a line of points into camera-facing quads in the queue's vertex array. Each point gets a
 * left and a right edge position, and every point after the first closes a quad with the edges of
 * the one before, so neighbouring quads meet without gaps.
 */
#include "platform/render/Ribbon.h"

void PutQuad(DynamicVertex* out, const Vector3 corners[4], const Vector2 uvs[4], Color32 color) {
    int n = 0;
    // Both triangles share the diagonal from corner 0 to corner 2.
    for (int index : {0, 1, 2, 0, 2, 3})
        out[n++] = {corners[index], uvs[index], color};
}

namespace {
// The sideways offset at a point: across the strip's direction and the line of sight.
Vector3 Side(const ViewInfo& view, const Vector3& position, const Vector3& direction) {
    Vector3 toCamera = view.position - position;
    // The cross product has no length when the strip points straight at the camera or the
    // direction is zero, as with coinciding points; the camera's right then stands in.
    Vector3 side = Vector3::Cross(direction, toCamera).normalized();
    if (side == Vector3::zero) side = view.right;
    return side;
}
}  // namespace

void QueueRibbon(RenderQueue& queue, const ViewInfo& view, const Material& material,
                 const RibbonPoint* points, std::size_t count, int sortingOrder) {
    if (count < 2) return;
    Vector3 centre = Vector3::zero;
    for (std::size_t i = 0; i < count; ++i)
        centre += points[i].position;
    centre /= static_cast<float>(count);
    // The whole strip sorts by one depth, that of its average point along the view direction.
    const float distance = Vector3::Dot(centre - view.position, view.forward);
    DynamicVertex* out =
        queue.AddVertices((count - 1) * 6, material, Topology::Triangles, distance, sortingOrder);
    Vector3 previousLeft, previousRight;
    for (std::size_t i = 0; i < count; ++i) {
        // Inner points take their direction from both neighbours; the ends use themselves for the
        // missing one.
        const Vector3 next = points[i + 1 < count ? i + 1 : i].position;
        const Vector3 before = points[i > 0 ? i - 1 : i].position;
        const Vector3 side =
            Side(view, points[i].position, (next - before).normalized()) * (points[i].width * 0.5f);
        const Vector3 left = points[i].position - side;
        const Vector3 right = points[i].position + side;
        if (i > 0) {
            const Vector3 corners[4] = {previousLeft, left, right, previousRight};
            const Vector2 uvs[4] = {{points[i - 1].along, 0},
                                    {points[i].along, 0},
                                    {points[i].along, 1},
                                    {points[i - 1].along, 1}};
            const Color32 from = points[i - 1].color * material.color;
            const Color32 to = points[i].color * material.color;
            PutQuad(out, corners, uvs, from);
            // Corners 1 and 2 (written at 1, 2 and 4) are this point's: the colour runs along the strip.
            out[1].color = out[2].color = out[4].color = to;
            // Each segment takes six vertices, so four points fill the 18 reserved above.
            out += 6;
        }
        previousLeft = left;
        previousRight = right;
    }
}
