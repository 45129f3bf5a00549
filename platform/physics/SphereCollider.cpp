#include "platform/physics/SphereCollider.h"

#include <cmath>

void SphereCollider::SetCenter(const Vector3& value) {
    sphereCenter = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    sphereRadius = std::fabs(value);
    ShapeChanged();
}

ShapeSpec SphereCollider::Spec() const {
    ShapeSpec spec;
    spec.kind = ShapeKind::Sphere;
    spec.center = sphereCenter;
    spec.radius = sphereRadius;
    return spec;
}
