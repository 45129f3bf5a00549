#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Ribbon.h"

/// A strip through a list of points that always faces the camera (laser sights, tracers, range rings).
class LineRenderer : public Renderer {
public:
    /// Points of the line, in world space or the object's own space.
    std::vector<Vector3> positions;
    /// Whether positions are world points (else they move with the object).
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    /// Width at the first and the last point (in between, by length along the line).
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    /// Colour at the first and the last point.
    Color startColor = Color::white;
    Color endColor = Color::white;

    LineRenderer();
    /// Replaces the points.
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    int positionCount() const { return static_cast<int>(positions.size()); }

    Bounds bounds() const override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

private:
    Vector3 WorldPoint(std::size_t index) const;
    mutable std::vector<RibbonPoint> scratch;
};
