#pragma once
#include "platform/physics/Collider.h"

/// A sphere collider; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    /// Centre in local space.
    Vector3 center() const { return sphereCenter; }
    /// Moves the centre.
    void SetCenter(const Vector3& value);
    /// Radius in local units.
    float radius() const { return sphereRadius; }
    /// Changes the radius (negative counts as its absolute value).
    void SetRadius(float value);
    /// The shape in local terms (engine use).
    ShapeDescription Describe() const override;

private:
    Vector3 sphereCenter;
    float sphereRadius = 0.5f;
};
