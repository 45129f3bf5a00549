/*
 * Implements the vector operations that need a square root, trigonometry, an exception or a
 * stream; the short arithmetic stays inline in the header. The clamped interpolations limit t and
 * hand over to their unclamped forms, and the signed angle and plane projection build on the
 * unsigned angle and the projection onto a normal. Inputs too short to have a direction are caught
 * before a division, so they give a defined result instead of NaN.
 */
#include "platform/math/Vector3.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/SmoothDampVector.h"

namespace {

// Some unit vector at right angles to a unit direction (for turning between opposite directions).
Vector3 AnyPerpendicular(const Vector3& direction) {
    Vector3 axis = Vector3::Cross(direction, Vector3::up);
    // The cross product with up vanishes when direction is itself up or down, so right takes over:
    // for (0, 1, 0) the result is (0, 0, -1).
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::right);
    return axis.normalized();
}

}  // namespace

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0, 1 or 2");
    }
}

float Vector3::operator[](int index) const {
    // The cast lets both overloads share one switch and its range check; the element is only read,
    // so a const vector is never modified.
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    if (length > 1e-5f) return *this / length;
    return zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // A near-zero end has no direction to turn from or to, so the blend falls back to a straight
    // line.
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 fromDir = a / lengthA;
    const Vector3 toDir = b / lengthB;
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    const Vector3 cross = Cross(fromDir, toDir);
    const float sinAngle = cross.magnitude();
    const float cosAngle = Dot(fromDir, toDir);
    // Rotate fromDir about the axis at right angles to both; the axis is perpendicular to fromDir, so
    // Rodrigues' formula loses its last term. Parallel or opposite directions have no such axis: any
    // perpendicular serves (for parallel ones the angle is zero anyway).
    const Vector3 axis = sinAngle < 1e-6f ? AnyPerpendicular(fromDir) : cross / sinAngle;
    // Halfway from right to up: atan2(1, 0) * 0.5 is 45 degrees, giving about (0.707, 0.707, 0)
    // before the length is applied.
    const float angle = std::atan2(sinAngle, cosAngle) * t;
    const Vector3 turned = fromDir * std::cos(angle) + Cross(axis, fromDir) * std::sin(angle);
    return turned * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test matters for a negative maxDistanceDelta, where the first test fails and the
    // division below would be 0 / 0.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-opposite angles, unlike acos.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // A zero dot product keeps the angle positive, so exactly opposite directions give +180
    // whatever the axis.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    // For (3, 4, 0) and maxLength 2, 25 exceeds 4 and the factor 2 / 5 gives (1.2, 1.6, 0).
    return vector * (maxLength / std::sqrt(sqrLength));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-15f) return zero;
    // Dividing by the squared length makes up for a normal of any length: (3, 4, 0) onto (2, 0, 0)
    // scales it by 6 / 4, giving (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    // With a zero normal the projection is zero, so the vector comes back unchanged.
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
