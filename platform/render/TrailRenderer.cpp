/*
 * Records where the object has been and draws that path as a ribbon. LateUpdate drops expired
 * points and adds new ones at the back, so the list stays ordered from oldest to newest. Collect
 * walks it backwards, starting at the object's present position, and fades width and colour by
 * age.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Ribbon.h"
#include "platform/time/Time.h"

TrailRenderer::TrailRenderer() {
    SetSharedMaterial(Material::DefaultUnlit());
}

// Clearing here keeps a re-enabled trail from stretching back to where the object was before.
void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble;
    // The oldest points are at the front; drop those that have lived their time.
    const auto alive =
        std::find_if(points.begin(), points.end(), [&](const TrailPoint& p) { return now - p.laid < time; });
    // Works because points are in order of time: everything before the first living one has
    // expired. If none lives, the whole list goes.
    points.erase(points.begin(), alive);
    if (!emitting) return;
    const Vector3 here = transform().position();
    // An empty list takes a point at once, so even an object at rest has one while it emits.
    if (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance)
        points.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds box(transform().position(), Vector3::zero);
    for (const TrailPoint& p : points)
        box.Encapsulate(p.position);
    // The points are the ribbon's middle line, so the box grows by the larger width to take in its
    // edges.
    box.Expand(Mathf::Max(startWidth, endWidth));
    return box;
}

void TrailRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    // Newest first: the object itself, then the laid points from the latest back.
    const double now = Time::timeAsDouble;
    // Kept between calls so its memory is reused.
    scratch.clear();
    scratch.push_back({transform().position(), startWidth, startColor, 0.0f});
    for (auto p = points.rbegin(); p != points.rend(); ++p) {
        // Skips repeated positions, such as a point laid this frame under the object, which would
        // give a segment without length or direction.
        if (p->position == scratch.back().position) continue;
        // Subtracted in double, then narrowed, to keep precision in long sessions. With time 0.5,
        // a point laid 0.2 s ago has age 0.4, and widths 0.1 to 0 give 0.06. A time of zero counts
        // as fully aged and avoids the division.
        const float age = time > 0.0f ? Mathf::Clamp01(static_cast<float>((now - p->laid) / time)) : 1.0f;
        scratch.push_back({p->position, Mathf::Lerp(startWidth, endWidth, age),
                           Color::Lerp(startColor, endColor, age), age});
    }
    QueueRibbon(queue, view, *sharedMaterial(), scratch.data(), scratch.size(), sortingOrder);
}
