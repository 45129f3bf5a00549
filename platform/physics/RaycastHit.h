#pragma once
#include <string>

#include "platform/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What a ray or a swept shape hit first (or one of all its hits).
struct RaycastHit {
    /// The world point of the hit, on the surface of the collider.
    Vector3 point;
    /// The surface normal there, pointing out of the collider towards the ray.
    Vector3 normal;
    /// How far the ray (or the swept shape's centre) travelled before the hit.
    float distance = 0.0f;
    /// The collider hit; valid until the collider is destroyed.
    Collider* collider = nullptr;
    /// The triangle hit on a mesh collider, -1 for other shapes.
    int triangleIndex = -1;

    /// The rigid body the hit collider belongs to, or nullptr.
    Rigidbody* rigidbody() const;
    /// The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;
    /// The hit collider's object.
    GameObject* gameObject() const;
    /// The tag of the hit collider's object ("" when nothing was hit).
    const std::string& tag() const;
    /// The layer of the hit collider's object (-1 when nothing was hit).
    int layer() const;
};
