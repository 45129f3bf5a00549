#pragma once
#include <iosfwd>

#include "platform/math/Vector3.h"

/// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
///
/// The maths is the ordinary Hamilton product, q * v * q^-1 on (x, y, z); in the game's left-handed,
/// y-up world that reads as: a positive angle about an axis turns clockwise when looking along the axis
/// from its tip towards the origin. So AngleAxis(90, up) * forward == right,
/// AngleAxis(90, right) * forward == down and AngleAxis(90, forward) * up == left.
struct Quaternion {
    /// Vector part, x.
    float x = 0.0f;
    /// Vector part, y.
    float y = 0.0f;
    /// Vector part, z.
    float z = 0.0f;
    /// Scalar part.
    float w = 1.0f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    /// Raw components (not normalized).
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    /// No rotation: (0, 0, 0, 1).
    static const Quaternion identity;

    /// Component 0..3 (x, y, z, w); throws std::out_of_range for any other index.
    float& operator[](int index);
    /// Component 0..3 (x, y, z, w); throws std::out_of_range for any other index.
    float operator[](int index) const;
    /// Sets all four components.
    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    /// Rotation by z degrees about z, then x about x, then y about y (q = Qy * Qx * Qz).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    /// Euler with the three angles taken from a vector.
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// The Euler angles that rebuild this rotation, each in [0, 360). Near x = +-90 (gimbal lock) z is 0.
    Vector3 eulerAngles() const;
    /// Rotation by angle degrees about axis (normalized here); identity for a zero axis.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    /// The angle in [0, 360] degrees and unit axis of this rotation; (1, 0, 0) when there is no rotation.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    /// Rotation turning forward onto `forward` with its up as close to `upwards` as possible. Identity for
    /// a zero forward; when upwards is parallel to forward, the shortest turn from Vector3::forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    /// The shortest rotation turning direction `from` onto direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// The opposite rotation (conjugate over squared norm).
    static Quaternion Inverse(const Quaternion& rotation);
    /// Spherical interpolation the short way round, t limited to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    /// Slerp with t not limited.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalized linear interpolation the short way round, t limited to [0, 1]; cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Normalized Lerp with t not limited.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// from turned towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    /// Angle in degrees, 0..180, of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    /// Four-component dot product (1 or -1 for the same rotation).
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// This rotation with length 1; identity when the length is nearly zero.
    Quaternion normalized() const;
    /// Makes this rotation normalized() in place.
    void Normalize() { *this = normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

/// Composition: applying the result equals applying b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// The point or direction v turned by the (unit) rotation q.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + w*t + u x t with t = 2 (u x v): the expanded q v q^-1 for a unit q.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

/// Approximate: true when a and b differ by under about 0.2 degrees (q and -q are the same rotation).
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    const float dot = Quaternion::Dot(a, b);
    return (dot < 0.0f ? -dot : dot) > 1.0f - 1e-6f;
}
/// Negation of the approximate ==.
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}
/// Writes "(x, y, z, w)" for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);
