#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class PhysicsWorld;
class Rigidbody;
class btTypedConstraint;

/// Ties the rigid body on this object to another body, or to a fixed point of the world when no body
/// is connected. Takes effect at the next fixed step once both bodies are in the physics world.
class Joint : public Behaviour {
public:
    /// The other body, or nullptr for the world.
    Rigidbody* connectedBody() const { return connected.get(); }
    /// Connects another body (nullptr: the world).
    void SetConnectedBody(Rigidbody* body);
    /// The anchor on this body, in this object's local space.
    Vector3 anchor() const { return ownAnchor; }
    /// Moves the anchor on this body.
    void SetAnchor(const Vector3& value);
    /// The anchor on the other side: local to the connected body, or a world point without one.
    Vector3 connectedAnchor() const { return otherAnchor; }
    /// Moves the other anchor (the grab tool drags it each frame); stops the automatic set-up.
    void SetConnectedAnchor(const Vector3& value);
    /// When true (the default) the other anchor is placed, as the joint starts, where this anchor is.
    bool autoConfigureConnectedAnchor() const { return autoConfigure; }
    /// Switches the automatic set-up of the other anchor.
    void SetAutoConfigureConnectedAnchor(bool value);
    /// Whether the two joined bodies collide with each other (default false).
    bool enableCollision() const { return collide; }
    /// Changes whether the joined bodies collide.
    void SetEnableCollision(bool value);

    /// Joins the physics world.
    void OnEnable() override;
    /// Leaves the physics world.
    void OnDisable() override;

    /// Brings the joint up to date before a step (engine use).
    virtual void PrepareStep(PhysicsWorld& world, float step) = 0;
    /// Drops what the joint put into the library world (engine use).
    virtual void Release(PhysicsWorld& world) { (void)world; }
    /// Whether the joint acts on that body (engine use).
    bool Uses(const Rigidbody& body) const;

protected:
    /// The enabled rigid body on this object, or nullptr.
    Rigidbody* OwnBody() const;
    /// Whether the other side is ready: no body asked for, or the connected body is enabled.
    bool OtherSideReady() const;
    /// The anchors changed; joints rebuild from them.
    virtual void AnchorsChanged() {}
    /// Places the other anchor where this one is now, when the automatic set-up asks for it.
    void ConfigureAnchors();

    Ref<Rigidbody> connected;
    bool connectedSet = false;
    Vector3 ownAnchor;
    Vector3 otherAnchor;
    bool autoConfigure = true;
    bool anchorsConfigured = false;
    bool collide = false;
};

/// Locks the body to the other body (or the world) in the pose they had when the joint took effect.
class FixedJoint : public Joint {
public:
    FixedJoint();
    ~FixedJoint() override;
    /// Builds or rebuilds the lock (engine use).
    void PrepareStep(PhysicsWorld& world, float step) override;
    /// Takes the lock out of the library world (engine use).
    void Release(PhysicsWorld& world) override;

protected:
    void AnchorsChanged() override { stale = true; }

private:
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* builtOwn = nullptr;
    Rigidbody* builtOther = nullptr;
    bool stale = false;
};

/// Pulls the two anchors together like a spring once their distance leaves [minDistance, maxDistance]:
/// force = spring × stretch + damper × closing speed, along the line between them.
class SpringJoint : public Joint {
public:
    /// Stiffness in N/m (default 10).
    float spring = 10.0f;
    /// Damping in N·s/m (default 0.2).
    float damper = 0.2f;
    /// Distance below which the spring pushes the anchors apart (default 0).
    float minDistance = 0.0f;
    /// Distance beyond which the spring pulls them together (default 0).
    float maxDistance = 0.0f;

    /// Applies the spring force for the coming step (engine use).
    void PrepareStep(PhysicsWorld& world, float step) override;
};
