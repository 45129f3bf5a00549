#pragma once
#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.h"

/// A 2D point or direction (screen positions, touch deltas, stick input, UI layout).
///
/// Constants such as Vector2::zero are `static const` members declared in the class and defined
/// `inline constexpr` right after it, so they are usable in constant expressions; Vector3, Quaternion,
/// Color and Matrix4x4 keep their constants the same way. Conversion to and from Vector3 (which drops or
/// adds z = 0) lives in Vector3.h.
struct Vector2 {
    /// Horizontal component.
    float x = 0.0f;
    /// Vertical component.
    float y = 0.0f;

    /// (0, 0).
    constexpr Vector2() = default;
    /// (x, y).
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    /// (0, 0).
    static const Vector2 zero;
    /// (1, 1).
    static const Vector2 one;
    /// (0, 1).
    static const Vector2 up;
    /// (0, -1).
    static const Vector2 down;
    /// (-1, 0).
    static const Vector2 left;
    /// (1, 0).
    static const Vector2 right;
    /// (+inf, +inf), the start value of a running minimum.
    static const Vector2 positiveInfinity;
    /// (-inf, -inf), the start value of a running maximum.
    static const Vector2 negativeInfinity;

    /// Component 0 (x) or 1 (y); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Component 0 (x) or 1 (y); throws std::out_of_range for any other index.
    float operator[](int index) const;
    /// Sets both components.
    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    /// Length.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length (cheaper; fine for comparisons).
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Same direction with length 1; zero when the length is below 1e-5.
    Vector2 normalized() const;
    /// Makes this vector normalized() in place.
    void Normalize() { *this = normalized(); }

    /// Adds component-wise.
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    /// Scales by a number.
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    /// Divides by a number.
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b);
    /// a to b by t, with t limited to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    /// a to b by t, extrapolating outside [0, 1].
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    /// current moved towards target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    /// Unsigned angle between two directions in degrees, 0..180 (0 when either is zero).
    static float Angle(Vector2 from, Vector2 to);
    /// Angle from `from` to `to` in degrees, positive counter-clockwise (from +x towards +y).
    static float SignedAngle(Vector2 from, Vector2 to);
    /// The vector shortened to maxLength when longer.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    /// direction mirrored off the line with this (unit) normal.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal);
    /// The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 direction) { return {-direction.y, direction.x}; }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Component-wise minimum.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    /// Component-wise maximum.
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    /// Critically damped spring towards target (see Mathf::SmoothDamp); velocity is the caller's state.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

/// Component-wise sum.
constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
/// Component-wise difference.
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
/// Negation.
constexpr Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
/// Scaling by a number.
constexpr Vector2 operator*(Vector2 a, float d) {
    return {a.x * d, a.y * d};
}
/// Scaling by a number.
constexpr Vector2 operator*(float d, Vector2 a) {
    return {a.x * d, a.y * d};
}
/// Division by a number.
constexpr Vector2 operator/(Vector2 a, float d) {
    return {a.x / d, a.y / d};
}
/// Approximate: true when the points are less than 1e-5 apart.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}
/// Writes "(x, y)" for logs and test messages.
std::ostream& operator<<(std::ostream& out, Vector2 v);

constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t};
}

constexpr Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}
