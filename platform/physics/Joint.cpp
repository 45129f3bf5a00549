/*
 * Ties a rigid body to another body or to the world, one step at a time. The setters and OnEnable
 * only record values and mark what they invalidate; the effect waits for PrepareStep, which does
 * nothing new until the bodies it needs are registered, places the other anchor if asked, then
 * builds a library constraint (fixed) or applies fresh forces (spring). A built constraint has to
 * leave the library world before it is freed or replaced.
 */
#include "platform/physics/Joint.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

void Joint::SetConnectedBody(Rigidbody* body) {
    connected = Ref<Rigidbody>(body);
    // Remembers that a body was asked for, so if connected later yields nullptr the joint waits in
    // OtherSideReady instead of tying itself to the world.
    connectedSet = body != nullptr;
    anchorsConfigured = false;
    AnchorsChanged();
}

void Joint::SetAnchor(const Vector3& value) {
    ownAnchor = value;
    anchorsConfigured = false;
    AnchorsChanged();
}

void Joint::SetConnectedAnchor(const Vector3& value) {
    otherAnchor = value;
    // Otherwise the next ConfigureAnchors could overwrite the value just given.
    autoConfigure = false;
    AnchorsChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigure = value;
    anchorsConfigured = false;
    AnchorsChanged();
}

void Joint::SetEnableCollision(bool value) {
    collide = value;
    // The library takes this flag only when a constraint is added, so a built lock has to be
    // remade.
    AnchorsChanged();
}

void Joint::OnEnable() {
    anchorsConfigured = false;
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddJoint(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveJoint(*this);
}

bool Joint::Uses(const Rigidbody& body) const {
    return OwnBody() == &body || connected.get() == &body;
}

Rigidbody* Joint::OwnBody() const {
    Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->Core().registered ? body : nullptr;
}

bool Joint::OtherSideReady() const {
    if (!connectedSet) return true;
    Rigidbody* other = connected.get();
    return other && other->Core().registered;
}

void Joint::ConfigureAnchors() {
    if (!autoConfigure || anchorsConfigured) return;
    Rigidbody* own = OwnBody();
    // Leaves anchorsConfigured false, so a later step tries again.
    if (!own) return;
    const Vector3 point = own->transform().TransformPoint(ownAnchor);
    Rigidbody* other = connected.get();
    otherAnchor = other ? other->transform().InverseTransformPoint(point) : point;
    anchorsConfigured = true;
}

FixedJoint::FixedJoint() = default;

FixedJoint::~FixedJoint() {
    if (!constraint) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) Release(*world);
}

void FixedJoint::PrepareStep(PhysicsWorld& world, float) {
    Rigidbody* own = OwnBody();
    Rigidbody* other = connected.get();
    const bool ready = own && OtherSideReady();
    if (constraint && (stale || !ready || builtOwn != own || builtOther != other)) Release(world);
    if (constraint || !ready) return;
    stale = false;
    ConfigureAnchors();
    // The lock keeps the relative pose of the moment it is made.
    btRigidBody& a = own->Core().body;
    const btTransform inA = btTransform::getIdentity();
    if (other) {
        btRigidBody& b = other->Core().body;
        // With b at x = 2 and a at x = 5, both unrotated, the frame in b is x = 3; it coincides
        // with a's origin, so the lock starts without error.
        constraint = std::make_unique<btFixedConstraint>(
            a, b, inA, b.getWorldTransform().inverse() * a.getWorldTransform());
    } else {
        constraint = std::make_unique<btFixedConstraint>(a, btTypedConstraint::getFixedBody(), inA,
                                                         a.getWorldTransform());
    }
    // The second argument disables collisions between the joined bodies, hence the negation.
    world.Bt().addConstraint(constraint.get(), !collide);
    builtOwn = own;
    builtOther = other;
}

void FixedJoint::Release(PhysicsWorld& world) {
    if (!constraint) return;
    world.Bt().removeConstraint(constraint.get());
    constraint.reset();
    builtOwn = nullptr;
    builtOther = nullptr;
}

void SpringJoint::PrepareStep(PhysicsWorld&, float) {
    Rigidbody* own = OwnBody();
    if (!own || !OtherSideReady()) return;
    ConfigureAnchors();
    Rigidbody* other = connected.get();
    const Vector3 here = own->transform().TransformPoint(ownAnchor);
    const Vector3 there = other ? other->transform().TransformPoint(otherAnchor) : otherAnchor;
    const Vector3 offset = there - here;
    const float distance = offset.magnitude();
    if (distance < 1e-6f) return;
    // std::clamp needs ordered bounds; a minDistance above maxDistance collapses the slack range
    // to maxDistance.
    const float low = std::min(minDistance, maxDistance);
    // For a range of 1 to 3, distance 5 gives 2 (pull), 0.5 gives -0.5 (push) and 2 gives 0.
    const float stretch = distance - std::clamp(distance, low, maxDistance);
    if (stretch == 0.0f) return;
    const Vector3 direction = offset / distance;
    const Vector3 relative =
        (other ? other->GetPointVelocity(there) : Vector3::zero) - own->GetPointVelocity(here);
    // Anchors moving apart add to the pull: spring 10, stretch 2, damper 0.2 and 5 m/s of
    // separation give 20 + 1 = 21 N.
    const float pull = spring * stretch + damper * Vector3::Dot(relative, direction);
    own->AddForceAtPosition(direction * pull, here, ForceMode::Force);
    if (other) other->AddForceAtPosition(-direction * pull, there, ForceMode::Force);
}
