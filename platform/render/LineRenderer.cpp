/*
 * Turns a list of points into a camera-facing ribbon. Collecting takes two passes over a reused
 * scratch buffer: the first places the points and sums the length, the second turns each running
 * length into a share of the total for width and colour. The result is then queued with the shared
 * material.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Ribbon.h"

LineRenderer::LineRenderer() {
    SetSharedMaterial(Material::DefaultUnlit());
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    return useWorldSpace ? positions[index] : transform().TransformPoint(positions[index]);
}

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return Bounds(transform().position(), Vector3::zero);
    Bounds box(WorldPoint(0), Vector3::zero);
    for (std::size_t i = 1; i < positions.size(); ++i)
        box.Encapsulate(WorldPoint(i));
    box.Expand(Mathf::Max(startWidth, endWidth));
    return box;
}

void LineRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    // A closed loop repeats its first point at the end; with two points that would only retrace
    // the line.
    const std::size_t count = positions.size() + (loop && positions.size() > 2 ? 1 : 0);
    if (count < 2) return;
    scratch.resize(count);
    float total = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        scratch[i].position = WorldPoint(i % positions.size());
        if (i > 0) total += Vector3::Distance(scratch[i - 1].position, scratch[i].position);
        scratch[i].along = total;
    }
    for (RibbonPoint& p : scratch) {
        // Points at lengths 0, 1 and 4 get 0, 0.25 and 1; when all points coincide, the start
        // values apply throughout.
        const float t = total > 0.0f ? p.along / total : 0.0f;
        p.along = t;
        p.width = Mathf::Lerp(startWidth, endWidth, t);
        p.color = Color::Lerp(startColor, endColor, t);
    }
    QueueRibbon(queue, view, *sharedMaterial(), scratch.data(), count, sortingOrder);
}
