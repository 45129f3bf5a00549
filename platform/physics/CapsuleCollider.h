#pragma once
#include "platform/physics/Collider.h"

/// A capsule collider: a cylinder with half-sphere caps along one local axis. The height counts the caps;
/// a height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
public:
    /// Centre in local space.
    Vector3 center() const { return capsuleCenter; }
    /// Moves the centre.
    void SetCenter(const Vector3& value);
    /// Radius in local units.
    float radius() const { return capsuleRadius; }
    /// Changes the radius (negative counts as its absolute value).
    void SetRadius(float value);
    /// Full height, caps included, in local units.
    float height() const { return capsuleHeight; }
    /// Changes the height (negative counts as its absolute value).
    void SetHeight(float value);
    /// The axis: 0 = x, 1 = y (the default), 2 = z.
    int direction() const { return capsuleDirection; }
    /// Changes the axis; values outside 0..2 are refused with an error.
    void SetDirection(int value);
    /// The shape in local terms (engine use).
    ShapeDescription Describe() const override;

private:
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    int capsuleDirection = 1;
};
