#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Ribbon.h"

/// A fading strip left behind a moving object (bullets, grenades, sprinting effects). The newest end sits
/// at the object; points older than `time` seconds of game time drop off.
class TrailRenderer : public Renderer {
public:
    /// Seconds a point of the trail lasts.
    float time = 0.5f;
    /// A new point is laid when the object has moved this far from the last one.
    float minVertexDistance = 0.1f;
    /// Width and colour at the object (start) and at the oldest point (end).
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1, 1, 1, 0};
    /// While false, no new points are laid (the old ones still fade).
    bool emitting = true;

    TrailRenderer();
    /// Forgets every point.
    void Clear() { points.clear(); }
    /// Points laid and still alive (the object's own position is added when drawn).
    int positionCount() const { return static_cast<int>(points.size()); }

    void OnEnable() override;
    void LateUpdate() override;
    Bounds bounds() const override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

private:
    struct TrailPoint {
        Vector3 position;
        double laid;
    };
    std::vector<TrailPoint> points;
    mutable std::vector<RibbonPoint> scratch;
};
