/*
 * Each setter stores its value before it calls ShapeChanged, so a Describe made from that call
 * onwards already returns the new centre and radius.
 */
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

ShapeDescription SphereCollider::Describe() const {
    ShapeDescription description;
    description.kind = ShapeKind::Sphere;
    description.center = sphereCenter;
    description.radius = sphereRadius;
    return description;
}
