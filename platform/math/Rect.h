#pragma once
#include "platform/math/Vector2.h"

/// An axis-aligned 2D rectangle from a corner (x, y) and a size (screen and UI areas, touch zones).
/// Width or height may be negative; xMin/xMax then swap roles, and Contains/Overlaps can allow that.
struct Rect {
    /// Left edge (the corner's x).
    float x = 0.0f;
    /// Bottom edge (the corner's y).
    float y = 0.0f;
    /// Extent along x.
    float width = 0.0f;
    /// Extent along y.
    float height = 0.0f;

    /// The empty rectangle at the origin.
    constexpr Rect() = default;
    /// From a corner and a size.
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    /// From a corner and a size.
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    /// From the two opposite edges on each axis.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    /// x.
    constexpr float xMin() const { return x; }
    /// x + width.
    constexpr float xMax() const { return x + width; }
    /// y.
    constexpr float yMin() const { return y; }
    /// y + height.
    constexpr float yMax() const { return y + height; }
    /// The corner (x, y).
    constexpr Vector2 position() const { return {x, y}; }
    /// (width, height).
    constexpr Vector2 size() const { return {width, height}; }
    /// The middle point.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// (xMin, yMin).
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    /// (xMax, yMax).
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    /// Moves the left edge, keeping the right edge in place.
    constexpr void SetXMin(float value) {
        width += x - value;
        x = value;
    }
    /// Moves the right edge, keeping the left edge in place.
    constexpr void SetXMax(float value) { width = value - x; }
    /// Moves the bottom edge, keeping the top edge in place.
    constexpr void SetYMin(float value) {
        height += y - value;
        y = value;
    }
    /// Moves the top edge, keeping the bottom edge in place.
    constexpr void SetYMax(float value) { height = value - y; }
    /// Moves the rectangle so its middle is at the point, keeping its size.
    constexpr void SetCenter(Vector2 value) {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    /// Moves the corner, keeping the size.
    constexpr void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    /// Changes the size, keeping the corner.
    constexpr void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }

    /// True when xMin <= p.x < xMax and yMin <= p.y < yMax (the far edges are outside, so tiled
    /// rectangles never both claim a point). With allowInverse a negative width or height also works.
    constexpr bool Contains(Vector2 point, bool allowInverse = false) const {
        const Rect r = allowInverse ? Normalized() : *this;
        return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
    }
    /// True when the two share some area; rectangles that only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalized() : *this;
        const Rect b = allowInverse ? other.Normalized() : other;
        return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
    }

    /// The same area with a non-negative width and height.
    constexpr Rect Normalized() const {
        const float left = width < 0.0f ? x + width : x;
        const float bottom = height < 0.0f ? y + height : y;
        return {left, bottom, width < 0.0f ? -width : width, height < 0.0f ? -height : height};
    }
};

/// Exact equality of corner and size.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
/// Negation of ==.
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}
