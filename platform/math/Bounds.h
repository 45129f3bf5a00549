#pragma once
#include "platform/math/Vector3.h"

/// An axis-aligned box in world space (hit volumes, trigger zones, culling), kept as a centre and
/// half-size. All tests are inclusive: a point on a face is inside, boxes touching at a face intersect.
struct Bounds {
    /// Middle of the box.
    Vector3 center;
    /// Half the size on each axis (never negative for a well-formed box).
    Vector3 extents;

    /// An empty box at the origin.
    constexpr Bounds() = default;
    /// A box from its centre and its full size (not the half-size).
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    /// Full size on each axis.
    constexpr Vector3 size() const { return extents * 2.0f; }
    /// The lowest corner.
    constexpr Vector3 min() const { return center - extents; }
    /// The highest corner.
    constexpr Vector3 max() const { return center + extents; }
    /// Changes the full size, keeping the centre.
    constexpr void SetSize(const Vector3& value) { extents = value * 0.5f; }
    /// Makes the box span exactly from min to max.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// True when the point lies inside or on the box.
    bool Contains(const Vector3& point) const;
    /// True when the two boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    /// Grows the box just enough to hold the point.
    void Encapsulate(const Vector3& point);
    /// Grows the box just enough to hold the other box.
    void Encapsulate(const Bounds& other);
    /// Adds amount to the size on every axis (half on each side).
    void Expand(float amount);
    /// Adds amount to the size per axis (half on each side).
    void Expand(const Vector3& amount);
    /// The point of the box nearest to the given one (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// Squared distance from the point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    /// True when the ray from origin along direction (any length, normalized here) meets the box; distance
    /// is then how far along the ray it enters, in world units, or 0 when origin is already inside.
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
};

/// Approximate, as Vector3 ==, on centre and extents.
constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
/// Negation of the approximate ==.
constexpr bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}
