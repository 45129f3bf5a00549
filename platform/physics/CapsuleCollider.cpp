/*
 * Stores the capsule in local units and calls ShapeChanged after each accepted change, once
 * Describe can already give the new values.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

void CapsuleCollider::SetCenter(const Vector3& value) {
    capsuleCenter = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    capsuleRadius = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    // Not clamped against the radius: a height of 0.6 beside a radius of 0.5 is stored as given,
    // so the setters may run in any order.
    capsuleHeight = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Debug::LogError("capsule direction must be 0, 1 or 2, not " + std::to_string(value));
        return;
    }
    capsuleDirection = value;
    ShapeChanged();
}

ShapeDescription CapsuleCollider::Describe() const {
    ShapeDescription description;
    description.kind = ShapeKind::Capsule;
    description.center = capsuleCenter;
    description.radius = capsuleRadius;
    description.height = capsuleHeight;
    description.direction = capsuleDirection;
    return description;
}
