/*
 * Stores the box in local units and calls ShapeChanged after each change, once Describe can
 * already give the new values.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetCenter(const Vector3& value) {
    boxCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    // (-2, 1, 3) is stored as (2, 1, 3).
    boxSize = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
    ShapeChanged();
}

ShapeDescription BoxCollider::Describe() const {
    ShapeDescription description;
    description.kind = ShapeKind::Box;
    description.center = boxCenter;
    description.size = boxSize;
    return description;
}
