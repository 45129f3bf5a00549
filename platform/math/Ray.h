#pragma once
#include "platform/math/Vector3.h"

/// A half-line from an origin along a direction (picking, aiming, line-of-sight checks).
struct Ray {
    /// Where the ray starts.
    Vector3 origin;
    /// Unit direction (normalized on construction; zero stays zero).
    Vector3 direction;

    /// A ray along +z from the origin.
    constexpr Ray() : direction(0.0f, 0.0f, 1.0f) {}
    /// A ray from `origin` along `direction` (normalized here).
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
