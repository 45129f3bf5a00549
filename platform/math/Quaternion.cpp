/*
 * Creates rotations from angles, axes and directions, converts them back, and blends between them.
 * LookRotation forms an orthonormal basis for FromBasis and falls back on FromToRotation when the
 * up hint is useless; RotateTowards measures with Angle and hands the fraction to SlerpUnclamped.
 * Most paths pass through normalized(), which answers identity for a near-zero quaternion rather
 * than dividing by its length. A quaternion and its negative are the same rotation, so the blends
 * and Angle have to allow for either sign.
 */
#include "platform/math/Quaternion.h"

#include <ostream>
#include <stdexcept>

namespace {

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

// The sum is generally not of unit length, so both interpolators normalise it.
Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// This is the inverse only at unit length: Angle normalises first, and Inverse divides by the
// squared length.
Quaternion Conjugate(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// b, or -b when that is the nearer of the two (same rotation, shorter path from a).
Quaternion NearSign(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
}

// Rotation whose matrix has the three unit columns right, up and forward (a proper orthonormal basis).
// Picks the largest of w, x, y, z to divide by, so no branch loses precision.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Names are row then column, so each vector fills one column.
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    // For a rotation matrix the trace is 4w² - 1, so a positive one means |w| is above 0.5 and s =
    // 4|w| is a sound divisor.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s).normalized();
    }
    // Here s is 4|x|. A half turn about x has diagonal 1, -1, -1, giving s = 4, x = 1 and w = 0,
    // where dividing by w would fail.
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s).normalized();
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s).normalized();
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s).normalized();
}

float ToWrappedDegrees(float radians) {
    // asin and atan2 return negative angles as well; -90 comes out as 270.
    return Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
}

}  // namespace

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Quaternion index must be 0, 1, 2 or 3");
    }
}

float Quaternion::operator[](int index) const {
    // The cast only reuses the switch above, including its exception; nothing is written through
    // it.
    return const_cast<Quaternion&>(*this)[index];
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Applies z first, then x, then y. eulerAngles() takes apart this same order, so the two must
    // change together.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Entries of the rotation matrix Ry * Rx * Rz that isolate each angle.
    const float sinX = Mathf::Clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    // These are sin y and cos y, each times cos x. As asin keeps cos x from being negative, atan2
    // cancels it; m10 and m11 do the same for z.
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // The clamp above matters here: rounding could push the sine just past 1, and asin would
    // return NaN.
    const float ex = std::asin(sinX);
    // Beyond about 89.7 degrees of pitch cos x nearly vanishes, and atan2 would be working on
    // rounding noise.
    if (Mathf::Abs(sinX) < 0.99999f) {
        const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        return {ToWrappedDegrees(ex), ToWrappedDegrees(std::atan2(m02, m22)),
                ToWrappedDegrees(std::atan2(m10, m11))};
    }
    // Looking straight up or down, y and z turn about the same axis: put all of it in y.
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // Looking down, with x at 90, only y - z can be recovered: Euler(90, 50, 20) comes back as
    // about (90, 30, 0), which is the same rotation.
    return {ToWrappedDegrees(ex), ToWrappedDegrees(std::atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v{q.x, q.y, q.z};
    const float s = v.magnitude();
    // s is never negative, so the angle covers 0 to 360: a 270 degree turn has w = -0.707 and is
    // reported as 270 rather than as 90 about the opposite axis.
    angleDegrees = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    // With almost no vector part there is no meaningful axis; a fixed one avoids dividing by
    // nearly zero.
    axis = s < 1e-7f ? Vector3::right : v / s;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    const Vector3 right = Vector3::Cross(upwards.normalized(), f);
    // An up hint parallel to the view direction gives no sideways axis, so the shortest turn from
    // forward is used and roll is left to it.
    if (right.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward, f);
    const Vector3 r = right.normalized();
    // Up is rebuilt from the other two axes, so the hint need not be perpendicular to forward.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float dot = Vector3::Dot(a, b);
    // Near opposite, both the cross product and 1 + dot approach zero, and normalising them would
    // give an arbitrary result.
    if (dot < -0.999999f) {
        // Opposite directions: half a turn about any axis at right angles to them.
        Vector3 axis = Vector3::Cross(a, Vector3::up);
        // If the vectors lie along up, the first cross product vanishes, and right is then certain
        // to be perpendicular enough.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::right);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Avoids trigonometry: the vector part has length sin(angle) and w is 1 + cos(angle), which is
    // the half-angle quaternion times a common factor. At 90 degrees both are 1 and normalise to
    // 0.707.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength < 1e-20f) return identity;
    // Dividing by the squared length also handles non-unit input: a quaternion of length 2 gets an
    // inverse of length 0.5.
    return Scaled(Conjugate(rotation), 1.0f / sqrLength);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = NearSign(a, b);
    const float cosAngle = Mathf::Min(Dot(a, target), 1.0f);
    // Nearly the same rotation: the arc is a straight line to float precision.
    if (cosAngle > 0.9995f) return LerpUnclamped(a, target, t);
    const float angle = std::acos(cosAngle);
    // Cannot be zero: NearSign keeps the cosine from being negative and the branch above removed
    // small arcs, leaving angles from about 1.8 to 90 degrees.
    const float sinAngle = std::sin(angle);
    // At t = 0 the weights are 1 and 0; halfway along a 60 degree arc both are 0.5 / 0.866 =
    // 0.577.
    const float wa = std::sin((1.0f - t) * angle) / sinAngle;
    const float wb = std::sin(t * angle) / sinAngle;
    return Sum(Scaled(a, wa), Scaled(target, wb)).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Normalising puts the straight-line blend back on the arc, though its turning speed is not
    // constant as it is with Slerp.
    return Sum(Scaled(a, 1.0f - t), Scaled(NearSign(a, b), t)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The zero test also protects the division below. With 90 degrees to go and a step of 30, the
    // fraction is 1/3.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Angle of the difference rotation via atan2, which stays accurate near zero where acos does not.
    const Quaternion d = Conjugate(a.normalized()) * b.normalized();
    const float s = Vector3(d.x, d.y, d.z).magnitude();
    // The absolute value folds the two signs together, so the answer lies in 0..180: a difference
    // of 270 degrees is reported as 90.
    return 2.0f * std::atan2(s, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-10f) return identity;
    return Scaled(*this, 1.0f / length);
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
