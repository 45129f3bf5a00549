/*
 * Answers questions about a hit by following its collider to the body, transform and object behind
 * it. A RaycastHit may be empty, so its accessors test the collider first; a Collision's accessors
 * need theirs to be set.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace {
// tag() returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoTag;
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return &body->transform();
    return collider ? &collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

const std::string& RaycastHit::tag() const {
    return collider ? collider->gameObject().tag : kNoTag;
}

int RaycastHit::layer() const {
    return collider ? collider->gameObject().layer : -1;
}

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

Transform& Collision::transform() const {
    return rigidbody ? rigidbody->transform() : collider->transform();
}
