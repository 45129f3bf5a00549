#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

/// The six planes of a camera's view volume, to skip what it cannot see.
struct Frustum {
    /// Plane (a, b, c, d): a point p is inside when a p.x + b p.y + c p.z + d >= 0.
    float planes[6][4];

    /// The planes of a world-to-clip matrix (projection * view, OpenGL clip space).
    explicit Frustum(const Matrix4x4& worldToClip);
    /// True when the box is at least partly inside (or too close to the planes to tell).
    bool Intersects(const Bounds& box) const;
};
