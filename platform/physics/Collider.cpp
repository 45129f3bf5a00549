/*
 * Ties a collider component to the physics world. Enabling adds it, disabling removes it, and
 * destruction also drops its ignored pairs; in between, changes to shape, surface or trigger role
 * are passed on only while the core is registered. The geometric queries go another way, computing
 * the shape afresh from the transform, so they need no physics step to have run.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// The shape as the transform is now, whether or not physics has synced it.
physics::ShapeGeometry CurrentShape(const Collider& collider, physics::Pose& frame) {
    const physics::PoseCache pose = physics::ReadPose(collider.transform());
    const ShapeDescription description = collider.Describe();
    physics::Pose inObject;
    const physics::ShapeGeometry shape = physics::Bake(description, pose.scale, inObject);
    frame = physics::ShapeFrame(description, {pose.position, pose.rotation}, pose.scale);
    return shape;
}

}  // namespace

Collider::Collider() : core(std::make_unique<physics::ColliderCore>()) {
    core->owner = this;
}

// A collider that is neither registered nor counted in an ignored pair has nothing to take back,
// so the world is not looked up.
Collider::~Collider() {
    if (!core->registered && core->ignoreCount == 0) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->RemoveCollider(*this);
        world->ForgetCollider(*this);
    }
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    PhysicsWorld* world = core->registered ? PhysicsWorld::Find() : nullptr;
    // Taken out while still in the old role and added back in the new one, so the flag does not
    // flip under a registered collider.
    if (world) world->RemoveCollider(*this);
    trigger = value;
    if (world) world->AddCollider(*this);
}

void Collider::SetMaterial(const PhysicMaterial& value) {
    surface = value;
    if (!core->registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->MaterialChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return core->registered ? core->body : nullptr;
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    physics::Pose frame;
    const physics::ShapeGeometry shape = CurrentShape(*this, frame);
    return physics::WorldBounds(shape, frame);
}

// Unlike bounds, this also answers for a disabled collider.
Vector3 Collider::ClosestPoint(const Vector3& position) const {
    physics::Pose frame;
    const physics::ShapeGeometry shape = CurrentShape(*this, frame);
    return physics::ClosestPoint(shape, frame, position);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->ForgetCollider(*this);
}

void Collider::ShapeChanged() {
    if (!core->registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RefreshCollider(*this);
}
