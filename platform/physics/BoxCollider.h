#pragma once
#include "platform/physics/Collider.h"

/// A box collider, axis-aligned in its object's local space.
class BoxCollider : public Collider {
public:
    /// Centre in local space.
    Vector3 center() const { return boxCenter; }
    /// Moves the centre.
    void SetCenter(const Vector3& value);
    /// Full size in local units.
    Vector3 size() const { return boxSize; }
    /// Resizes the box (negative sizes count as their absolute value).
    void SetSize(const Vector3& value);
    /// The shape in local terms (engine use).
    ShapeDescription Describe() const override;

private:
    Vector3 boxCenter;
    Vector3 boxSize{1.0f, 1.0f, 1.0f};
};
