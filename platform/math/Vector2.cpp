/*
 * Out-of-line Vector2 operations that guard their inputs (index, near-zero length, blend factor,
 * step size) before using the header's inline arithmetic, with both angle queries sharing one
 * atan2 calculation.
 */
#include "platform/math/Vector2.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/SmoothDampVector.h"

float& Vector2::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index must be 0 or 1");
    }
}

float Vector2::operator[](int index) const {
    // Sharing the mutable overload keeps one range check; the returned reference is only read
    // here.
    return const_cast<Vector2&>(*this)[index];
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    if (length > 1e-5f) return *this / length;
    return zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test matters for a negative step, where 0 <= -1 fails and the division below would
    // be 0/0.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Mathf::Abs(SignedAngle(from, to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // atan2 of cross and dot stays accurate for tiny and near-opposite angles, unlike acos.
    const float cross = from.x * to.y - from.y * to.x;
    // From (1, 0) to (0, -1), cross is -1 and dot 0, giving -90; Angle drops the sign.
    const float angle = std::atan2(cross, Dot(from, to)) * Mathf::Rad2Deg;
    // Exactly opposite directions read +180 whatever the sign of the zero cross product.
    return angle <= -180.0f ? 180.0f : angle;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    // A zero vector always returns here, so the division is safe from zero; (3, 4) limited to 2
    // scales by 2/5 to (1.2, 1.6).
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector * (maxLength / std::sqrt(sqrLength));
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The new velocity is written back through currentVelocity, so callers must keep that variable
    // between steps.
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
