#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

namespace physics {
struct BodyCore;
}

/// Puts its object under physics: the solid colliders on the object and below it (down to the next rigid
/// body) move together as one body, stepped in each fixed step. A dynamic body is moved by gravity,
/// forces and contacts, and physics writes its pose back to the transform after each step; a kinematic
/// body follows its transform (or MovePosition) and pushes dynamic bodies without being pushed. Moving a
/// dynamic body's transform from game code teleports it, keeping its velocity.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kg (default 1; values below 1e-7 are raised to it).
    float mass() const { return bodyMass; }
    /// Changes the mass; inertia follows.
    void SetMass(float value);
    /// Linear drag: the velocity shrinks by 1 / (1 + drag × step) each step (default 0).
    float drag() const { return linearDrag; }
    /// Changes the linear drag (negative counts as 0).
    void SetDrag(float value);
    /// Angular drag, the same rule for the spin (default 0.05).
    float angularDrag() const { return spinDrag; }
    /// Changes the angular drag (negative counts as 0).
    void SetAngularDrag(float value);
    /// Whether gravity pulls the body (default true).
    bool useGravity() const { return gravityOn; }
    /// Turns gravity on or off for this body.
    void SetUseGravity(bool value);
    /// A kinematic body follows its transform; forces and contacts do not move it.
    bool isKinematic() const { return kinematic; }
    /// Switches between kinematic and dynamic.
    void SetIsKinematic(bool value);
    /// The axes the body may not move along or turn about (world axes).
    RigidbodyConstraints constraints() const { return frozen; }
    /// Changes the frozen axes.
    void SetConstraints(RigidbodyConstraints value);
    /// True when every rotation axis is frozen.
    bool freezeRotation() const { return HasConstraints(frozen, RigidbodyConstraints::FreezeRotation); }
    /// Freezes or frees all three rotation axes.
    void SetFreezeRotation(bool value);
    /// Discrete or continuous (swept) collision detection for fast small bodies.
    CollisionDetectionMode collisionDetectionMode() const { return detection; }
    /// Changes the collision detection mode.
    void SetCollisionDetectionMode(CollisionDetectionMode value);

    /// Linear velocity in m/s (for a kinematic body, the speed of its last move).
    Vector3 velocity() const;
    /// Sets the velocity and wakes the body.
    void SetVelocity(const Vector3& value);
    /// Angular velocity in rad/s, about world axes.
    Vector3 angularVelocity() const;
    /// Sets the angular velocity (limited to maxAngularVelocity) and wakes the body.
    void SetAngularVelocity(const Vector3& value);
    /// Upper bound of the spin in rad/s (default 7).
    float maxAngularVelocity() const { return maxSpin; }
    /// Changes the spin bound (negative counts as 0).
    void SetMaxAngularVelocity(float value);
    /// The body's velocity at a world point (spin included).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// The body's position as physics last stepped or set it.
    Vector3 position() const;
    /// The body's rotation as physics last stepped or set it.
    Quaternion rotation() const;
    /// The centre of mass in world space.
    Vector3 worldCenterOfMass() const;

    /// Adds a force through the centre of mass (world axes).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the object's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point: it pushes and turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    /// Adds a torque about world axes.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque about the object's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A blast at `explosionPosition`: the force, fading linearly to 0 at `explosionRadius` (no fade when
    /// the radius is 0; nothing beyond it), is applied at the body's collider point nearest the blast,
    /// pointing away from the blast centre moved down by `upwardsModifier` (which lifts bodies).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Kinematic: moves smoothly to `position` in the next step, pushing what is in the way. Dynamic:
    /// teleports there at the next step.
    void MovePosition(const Vector3& position);
    /// The same for the rotation.
    void MoveRotation(const Quaternion& rotation);

    /// True while the body rests and physics skips it.
    bool IsSleeping() const;
    /// Stops the body and lets it rest until something touches or wakes it.
    void Sleep();
    /// Wakes the body.
    void WakeUp();

    /// Joins the physics world, taking its colliders along.
    void OnEnable() override;
    /// Leaves the physics world; its colliders become static or join a body above.
    void OnDisable() override;

    /// The physics state behind this body (engine use).
    physics::BodyCore& Core() const { return *core; }
    /// Applies flags, mass and damping to the library body (engine use).
    void ApplySettings(float step);

private:
    void ApplyFlags();
    std::unique_ptr<physics::BodyCore> core;
    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    float spinDrag = 0.05f;
    float maxSpin = 7.0f;
    bool gravityOn = true;
    bool kinematic = false;
    RigidbodyConstraints frozen = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
};
