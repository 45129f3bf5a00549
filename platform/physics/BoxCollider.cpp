#include "platform/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetCenter(const Vector3& value) {
    boxCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    boxSize = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
    ShapeChanged();
}

ShapeSpec BoxCollider::Spec() const {
    ShapeSpec spec;
    spec.kind = ShapeKind::Box;
    spec.center = boxCenter;
    spec.size = boxSize;
    return spec;
}
