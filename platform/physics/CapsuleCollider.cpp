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

ShapeSpec CapsuleCollider::Spec() const {
    ShapeSpec spec;
    spec.kind = ShapeKind::Capsule;
    spec.center = capsuleCenter;
    spec.radius = capsuleRadius;
    spec.height = capsuleHeight;
    spec.direction = capsuleDirection;
    return spec;
}
