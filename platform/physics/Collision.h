#pragma once
#include <span>

#include "platform/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, seen from one of them.
struct ContactPoint {
    /// World position of the contact.
    Vector3 point;
    /// Unit normal pointing from the other collider towards this one (up for a body resting on a floor).
    Vector3 normal;
    /// The collider receiving the callback.
    Collider* thisCollider = nullptr;
    /// The collider it touches.
    Collider* otherCollider = nullptr;
    /// Distance between the surfaces; negative while they overlap.
    float separation = 0.0f;
};

/// A contact between two solid colliders, as handed to OnCollisionEnter / Stay / Exit. Valid only
/// during the callback: copy what you keep.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's rigid body, or nullptr for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The other body's velocity minus this one's, as they met (the closing speed of an impact).
    Vector3 relativeVelocity;
    /// The total impulse the contact applied to this body in the step.
    Vector3 impulse;
    /// The contact points of the step (empty for an exit).
    std::span<const ContactPoint> contacts;

    /// The other collider's object.
    GameObject& gameObject() const;
    /// The other rigid body's transform when there is one, else the other collider's.
    Transform& transform() const;
    /// Number of contact points.
    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Contact point `index` (0 .. contactCount() - 1).
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};
