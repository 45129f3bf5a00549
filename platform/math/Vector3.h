#pragma once
#include <cmath>
#include <iosfwd>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

/// A 3D point or direction in the game's world: left-handed, y up, x right, z forward.
///
/// Constants such as Vector3::forward are `static const` members defined `inline constexpr` right after
/// the class (a class cannot hold constexpr members of its own type). Converts implicitly to Vector2
/// (dropping z) and from Vector2 (z = 0); mixing the two in one operator is ambiguous on purpose.
struct Vector3 {
    /// Right component.
    float x = 0.0f;
    /// Up component.
    float y = 0.0f;
    /// Forward component.
    float z = 0.0f;

    /// (0, 0, 0).
    constexpr Vector3() = default;
    /// (x, y, z).
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    /// (x, y, 0).
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    /// A Vector2 lifted into the z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit by design
    /// The x and y components, dropping z.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT: implicit by design

    /// (0, 0, 0).
    static const Vector3 zero;
    /// (1, 1, 1).
    static const Vector3 one;
    /// (0, 0, 1), the way an unrotated object faces.
    static const Vector3 forward;
    /// (0, 0, -1).
    static const Vector3 back;
    /// (0, 1, 0).
    static const Vector3 up;
    /// (0, -1, 0).
    static const Vector3 down;
    /// (1, 0, 0).
    static const Vector3 right;
    /// (-1, 0, 0).
    static const Vector3 left;
    /// (+inf, +inf, +inf), the start value of a running minimum.
    static const Vector3 positiveInfinity;
    /// (-inf, -inf, -inf), the start value of a running maximum.
    static const Vector3 negativeInfinity;

    /// Component 0 (x), 1 (y) or 2 (z); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Component 0 (x), 1 (y) or 2 (z); throws std::out_of_range for any other index.
    float operator[](int index) const;
    /// Sets all three components.
    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    /// Length.
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length (cheaper; fine for comparisons).
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Same direction with length 1; zero when the length is below 1e-5.
    Vector3 normalized() const;
    /// Makes this vector normalized() in place.
    void Normalize() { *this = normalized(); }

    /// Adds component-wise.
    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    /// Subtracts component-wise.
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    /// Scales by a number.
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    /// Divides by a number.
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }

    /// Dot product.
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// Cross product by the usual component formula; Cross(right, up) == forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b);
    /// Distance between two points.
    static float Distance(const Vector3& a, const Vector3& b);
    /// a to b by t, with t limited to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    /// a to b by t, extrapolating outside [0, 1]; exact at both ends.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Spherical interpolation: direction turns at a steady rate, length is lerped; t limited to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    /// Slerp with t not limited.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// current moved towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Unsigned angle between two directions in degrees, 0..180 (0 when either is zero).
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle from `from` to `to`, negative when the turn is against `axis`; SignedAngle(forward, right, up)
    /// is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// The vector shortened to maxLength when longer.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// The part of vector along onNormal (which need not be unit length); zero for a zero normal.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    /// The part of vector lying in the plane with this normal.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    /// direction mirrored off the plane with this (unit) normal.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal);
    /// Component-wise product.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    /// Component-wise minimum.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b);
    /// Component-wise maximum.
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b);
    /// Critically damped spring towards target (see Mathf::SmoothDamp); velocity is the caller's state.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed = Mathf::Infinity,
                              float deltaTime = Time::deltaTime);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

/// Component-wise sum.
constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
/// Component-wise difference.
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
/// Negation.
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
/// Scaling by a number.
constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
/// Scaling by a number.
constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
/// Division by a number.
constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
/// Approximate: true when the points are less than 1e-5 apart.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}
/// Writes "(x, y, z)" for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Vector3& v);

constexpr Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float s = 1.0f - t;
    return {a.x * s + b.x * t, a.y * s + b.y * t, a.z * s + b.z * t};
}

constexpr Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(normal, direction) * normal;
}

constexpr Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

constexpr Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}
