#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicMaterial.h"

class Rigidbody;
class TriangleMesh;

namespace physics {
struct ColliderCore;
}

/// The kinds of collider shape.
enum class ShapeKind { Box, Sphere, Capsule, Mesh };

/// A collider's shape in its object's own axes and units (before the object's scale).
struct ShapeDescription {
    /// Which shape.
    ShapeKind kind = ShapeKind::Box;
    /// Centre of the shape in the object's local space.
    Vector3 center;
    /// Box: full size on each axis.
    Vector3 size{1.0f, 1.0f, 1.0f};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: full height, caps included.
    float height = 2.0f;
    /// Capsule axis: 0 = x, 1 = y, 2 = z.
    int direction = 1;
    /// Mesh: the triangles (owned by the mesh collider).
    const TriangleMesh* mesh = nullptr;
};

/// A shape that takes part in physics: it blocks rigid bodies and queries, or, as a trigger, reports what
/// passes through it. Follows its object's transform (position, rotation, scale, parents) and exists for
/// physics only while enabled on an active object. A collider belongs to the nearest rigid body on its
/// object or above it; without one it is static.
class Collider : public Behaviour {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps (OnTrigger...) and blocks nothing.
    bool isTrigger() const { return trigger; }
    /// Turns the collider into a trigger or back; contacts it had end with their exits.
    void SetIsTrigger(bool value);
    /// The surface used for friction and bounce.
    const PhysicMaterial& material() const { return surface; }
    /// Changes the surface; touching pairs use the new values from the next step.
    void SetMaterial(const PhysicMaterial& value);
    /// The rigid body this collider belongs to, or nullptr (static, or not in the physics world).
    Rigidbody* attachedRigidbody() const;
    /// World axis-aligned box around the collider as its transform is now; empty while not enabled.
    Bounds bounds() const;
    /// The point of the collider nearest to `position` (the position itself when inside). Meshes answer
    /// with the nearest point of their bounds.
    Vector3 ClosestPoint(const Vector3& position) const;

    /// The shape in local terms (engine use).
    virtual ShapeDescription Describe() const = 0;
    /// The physics state behind this collider (engine use).
    physics::ColliderCore& Core() const { return *core; }

    /// Joins the physics world.
    void OnEnable() override;
    /// Leaves the physics world; touching pairs get their exits.
    void OnDisable() override;
    /// Forgets pairs set to ignore this collider.
    void OnDestroy() override;

protected:
    /// Subclasses call this when their shape changes, so the physics world follows at once.
    void ShapeChanged();

private:
    std::unique_ptr<physics::ColliderCore> core;
    PhysicMaterial surface;
    bool trigger = false;
};
