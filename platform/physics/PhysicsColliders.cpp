/*
 * Gives each collider a library shape and a home in the Bullet world, and keeps both in step with
 * its transform. A solid collider under a body becomes a child of that body's compound shape;
 * static colliders, triggers and meshes use a collision object of their own. AddCollider reads the
 * pose, builds the shape and then places it, an order that matters because placing relies on the
 * cached pose, the geometry and the shape. Unplacing undoes this, and both directions keep the
 * stored indices matched to lists that fill a hole with their last entry.
 */
#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics {
namespace {

// The largest margin ResizeBox uses. It applies from a smallest half extent of 0.2 upwards;
// thinner boxes get a fifth of theirs.
constexpr float kMaxBoxMargin = 0.04f;
constexpr float kFrameTolerance = 1e-5f;

// Unlike ==, comparing bits makes a NaN equal to the same NaN, so it does not look like a change
// at each reading, while 0.0 and -0.0 count as different.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return SameBits(Vector3(a.x, a.y, a.z), Vector3(b.x, b.y, b.z)) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

// A quaternion and its negative are the same turn, hence the inner fabs. The dot product is the
// cosine of half the angle between them, so the tolerance lets through about half a degree.
bool Close(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kFrameTolerance * kFrameTolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kFrameTolerance;
}

}  // namespace

PoseCache ReadPose(const Transform& transform) {
    PoseCache pose;
    pose.stamp = transform.changeStamp();
    pose.position = transform.position();
    pose.rotation = transform.rotation();
    pose.scale = transform.lossyScale();
    // Mixes in the parents' addresses from the nearest to the root, so a new parent shows up even
    // when the world pose stays the same. An object without a parent keeps the starting value.
    std::size_t chain = 1469598103934665603u;
    for (const Transform* parent = transform.parent(); parent; parent = parent->parent())
        chain = (chain ^ reinterpret_cast<std::uintptr_t>(parent)) * 1099511628211u;
    pose.ancestry = chain;
    pose.valid = true;
    return pose;
}

// Stamps are left out on purpose of equality: readings with different stamps are the same if their
// values match. A cache that was never read equals nothing, not even another unread one.
bool SamePose(const PoseCache& a, const PoseCache& b) {
    return a.valid && b.valid && a.ancestry == b.ancestry && SameScale(a, b) &&
           SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation);
}

bool SameScale(const PoseCache& a, const PoseCache& b) {
    return SameBits(a.scale, b.scale);
}

// UpdateShape fills convex for boxes, spheres and capsules and meshShape for meshes, so at most
// one applies.
btCollisionShape* ColliderCore::Shape() const {
    if (convex) return convex.get();
    return meshShape.get();
}

btTransform ColliderCore::WorldFrame() const {
    // The child transform is already relative to the centre of mass, as is the body's frame, so
    // their product needs no further shift.
    if (childIndex >= 0 && body) {
        const BodyCore& core = body->Core();
        return core.body.getWorldTransform() * core.compound.getChildTransform(childIndex);
    }
    return object.getWorldTransform();
}

// The mass and inertia given here are placeholders until UpdateMass runs. The compound is built
// without its own AABB tree, and it has to be declared before the body, which takes its address.
BodyCore::BodyCore()
    : compound(false),
      body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &compound, btVector3(1, 1, 1))) {
    body.setUserIndex(static_cast<int>(ObjectKind::Body));
}

Pose BodyCore::ObjectPose() const {
    const btTransform& frame = body.getWorldTransform();
    const btQuaternion rotation = frame.getRotation();
    return {FromBt(frame.getOrigin() - quatRotate(rotation, centerOfMass)), FromBt(rotation)};
}

// The inverse of ObjectPose for the same centerOfMass. An object at the origin turned 90 degrees
// about z, with its centre at (1, 0, 0), has its frame at (0, 1, 0).
btTransform BodyCore::BodyFrame(const Pose& object) const {
    const btQuaternion rotation = ToBt(object.rotation);
    return btTransform(rotation, ToBt(object.position) + quatRotate(rotation, centerOfMass));
}

}  // namespace physics

using physics::ColliderCore;

namespace {

// The shape's frame in the frame of the body's object.
btTransform FrameInBody(const Collider& collider, const Rigidbody& body) {
    const ColliderCore& core = collider.Core();
    if (&collider.gameObject() == &body.gameObject()) return physics::ToBt(core.frameInObject);
    // The body's transform is read afresh, but the collider's pose comes from its cache, so
    // core.pose has to be current before this is called.
    const physics::PoseCache bodyPose = physics::ReadPose(body.transform());
    const physics::Pose frame =
        physics::ShapeFrame(collider.Describe(), {core.pose.position, core.pose.rotation}, core.pose.scale);
    // Only position and rotation are taken out, not the body's scale, so the result stays in world
    // units like the baked geometry.
    const Quaternion inverse = Quaternion::Inverse(bodyPose.rotation);
    return physics::ToBt(
        physics::Pose{inverse * (frame.position - bodyPose.position), inverse * frame.rotation});
}

btTransform WorldFrameOf(const Collider& collider) {
    const ColliderCore& core = collider.Core();
    return physics::ToBt(
        physics::ShapeFrame(collider.Describe(), {core.pose.position, core.pose.rotation}, core.pose.scale));
}

// Boxes keep the library's rounded margin inside their faces, small enough for thin boxes.
void ResizeBox(btBoxShape& box, const Vector3& half) {
    const float smallest = std::min({half.x, half.y, half.z});
    const float margin = std::min(physics::kMaxBoxMargin, 0.2f * smallest);
    // Calls the base class by name because btBoxShape's own setMargin also readjusts the
    // dimensions, which are set in full on the next line. Half extents (1, 0.1, 1) give a margin
    // of 0.02 and a core of (0.98, 0.08, 0.98).
    box.btConvexInternalShape::setMargin(margin);
    box.setImplicitShapeDimensions(physics::ToBt(half) - btVector3(margin, margin, margin));
}

void ResizeCapsule(btCapsuleShape& capsule, float radius, float halfSegment) {
    capsule.setImplicitShapeDimensions(btVector3(radius, halfSegment, radius));
    // A Bullet capsule is a segment along y whose margin is its whole radius, so both must change
    // together. btCapsuleShape overrides setMargin, hence the base class call.
    capsule.btConvexInternalShape::setMargin(radius);
}

}  // namespace

void PhysicsWorld::AddCollider(Collider& collider) {
    ColliderCore& core = collider.Core();
    if (core.registered) return;
    core.registered = true;
    core.slot = static_cast<int>(colliders.size());
    colliders.push_back(&collider);
    core.pose = physics::ReadPose(collider.transform());
    core.layer = collider.gameObject().layer;
    UpdateShape(collider, core.pose);
    Place(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderCore& core = collider.Core();
    if (!core.registered) return;
    // Contacts hear of the removal while the collider is still placed; the exits are delivered at
    // the end, once it is out of the lists.
    contacts.ColliderLeft(collider);
    Unplace(collider);
    Collider* last = colliders.back();
    colliders[core.slot] = last;
    last->Core().slot = core.slot;
    colliders.pop_back();
    // Cleared after the swap, because the collider may be the last entry itself and would have its
    // slot written again there.
    core.registered = false;
    core.slot = -1;
    contacts.DeliverPendingExits();
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    ColliderCore& core = collider.Core();
    if (!core.registered) return;
    const btCollisionShape* before = core.Shape();
    UpdateShape(collider, core.pose);
    if (core.Shape() != before) {
        Unplace(collider);
        Place(collider);
        return;
    }
    // The shape was changed in place. Passing true skips the frame comparison, which cannot see a
    // change in size alone.
    UpdateFrame(collider, true);
}

void PhysicsWorld::UpdateShape(Collider& collider, const physics::PoseCache& pose) {
    ColliderCore& core = collider.Core();
    const ShapeDescription description = collider.Describe();
    core.geometry = physics::Bake(description, pose.scale, core.frameInObject);
    const physics::ShapeGeometry& g = core.geometry;
    switch (g.kind) {
        case ShapeKind::Box:
            if (!core.convex) core.convex = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
            // The cast relies on a collider keeping one kind for life, since an existing convex
            // shape is reused without checking its type. The sizes it was created with are
            // replaced at once.
            ResizeBox(static_cast<btBoxShape&>(*core.convex), g.halfExtents);
            break;
        case ShapeKind::Sphere:
            if (!core.convex) core.convex = std::make_unique<btSphereShape>(0.5f);
            static_cast<btSphereShape&>(*core.convex).setUnscaledRadius(g.radius);
            break;
        case ShapeKind::Capsule:
            if (!core.convex) core.convex = std::make_unique<btCapsuleShape>(0.5f, 1.0f);
            ResizeCapsule(static_cast<btCapsuleShape&>(*core.convex), g.radius, g.halfSegment);
            break;
        case ShapeKind::Mesh: {
            btBvhTriangleMeshShape* tree = g.mesh ? g.mesh->Data().tree.get() : nullptr;
            if (!tree) {
                // The shape goes before its owner, because it points at the tree inside the mesh
                // that the owner keeps alive.
                core.meshShape.reset();
                core.meshOwner.reset();
            } else if (!core.meshShape || core.meshShape->getChildShape() != tree) {
                core.meshShape =
                    std::make_unique<btScaledBvhTriangleMeshShape>(tree, physics::ToBt(g.meshScale));
                core.meshOwner = static_cast<const MeshCollider&>(collider).sharedMesh();
            } else {
                core.meshShape->setLocalScaling(physics::ToBt(g.meshScale));
            }
            break;
        }
    }
    // A compound child has no collision object of its own, so the shape itself carries the way
    // back to its collider.
    if (btCollisionShape* shape = core.Shape()) shape->setUserPointer(&collider);
}

void PhysicsWorld::Place(Collider& collider) {
    ColliderCore& core = collider.Core();
    Rigidbody* body = NearestBody(collider);
    if (body && core.geometry.kind == ShapeKind::Mesh) {
        if (!warnedMeshOnBody)
            Debug::LogWarning("mesh collider '" + collider.name() +
                              "' stays static: meshes cannot move with a body");
        warnedMeshOnBody = true;
        body = nullptr;
    }
    core.body = body;
    // Needs core.body already set, as that picks the list, and comes before the shape check so
    // that a mesh collider without a mesh is watched too.
    Watch(collider);
    btCollisionShape* shape = core.Shape();
    if (!shape) return;
    if (body && !collider.isTrigger()) {
        physics::BodyCore& owner = body->Core();
        // The compound appends at its end, so the list's size before the push is the new index in
        // both. Unplace and UpdateMass depend on the two staying parallel.
        core.childIndex = static_cast<int>(owner.children.size());
        owner.children.push_back(&collider);
        core.inObject = FrameInBody(collider, *body);
        // The compound's origin is the centre of mass, so the child is shifted by the current
        // centre; UpdateMass then shifts all children to the new one.
        owner.compound.addChildShape(
            btTransform(btQuaternion::getIdentity(), -owner.centerOfMass) * core.inObject, shape);
        UpdateMass(*body);
        owner.body.activate(true);
        return;
    }
    AddObject(collider);
}

void PhysicsWorld::AddObject(Collider& collider) {
    ColliderCore& core = collider.Core();
    btCollisionObject& object = core.object;
    object.setCollisionShape(core.Shape());
    object.setUserPointer(&collider);
    object.setUserIndex(static_cast<int>(physics::ObjectKind::Collider));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger riding on a body moves every step; a static collider rests, so the library skips it.
    flags |= core.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    // Forced, because setActivationState refuses to leave DISABLE_DEACTIVATION, and the same
    // object may ride on a body now and be static later.
    object.forceActivationState(core.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const btTransform frame = WorldFrameOf(collider);
    object.setWorldTransform(frame);
    object.setInterpolationWorldTransform(frame);
    dynamics->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    core.objectInWorld = true;
    if (!core.body) WakeBodiesNear(object);
}

void PhysicsWorld::Unplace(Collider& collider) {
    ColliderCore& core = collider.Core();
    Unwatch(collider);
    if (core.childIndex >= 0 && core.body) {
        Rigidbody& body = *core.body;
        physics::BodyCore& owner = body.Core();
        const int index = core.childIndex;
        const int last = static_cast<int>(owner.children.size()) - 1;
        // The library moves the last child into the hole; the list follows it.
        owner.compound.removeChildShapeByIndex(index);
        owner.children[index] = owner.children[last];
        // When the collider is the last child this writes its own index, which is why childIndex
        // becomes -1 only below. The mass update waits until list and compound agree again.
        owner.children[index]->Core().childIndex = index;
        owner.children.pop_back();
        core.childIndex = -1;
        core.body = nullptr;
        UpdateMass(body);
        owner.body.activate(true);
        return;
    }
    if (core.objectInWorld) {
        WakeBodiesNear(core.object);
        dynamics->removeCollisionObject(&core.object);
        core.objectInWorld = false;
    }
    core.body = nullptr;
}

void PhysicsWorld::Watch(Collider& collider) {
    ColliderCore& core = collider.Core();
    // Remembered so that Unwatch finds the right list without consulting core.body. A mesh under a
    // body counts as static here.
    core.watchedStatic = core.body == nullptr;
    std::vector<Watched>& list = core.watchedStatic ? staticColliders : ridingColliders;
    core.watchSlot = static_cast<int>(list.size());
    list.push_back({&collider, &collider.transform(), &collider.gameObject(), core.pose.stamp, core.layer});
}

void PhysicsWorld::Unwatch(Collider& collider) {
    ColliderCore& core = collider.Core();
    if (core.watchSlot < 0) return;
    std::vector<Watched>& list = core.watchedStatic ? staticColliders : ridingColliders;
    // The last entry takes the freed place and learns its new index. If that is the collider's own
    // entry, the final assignment still leaves it at -1.
    list[core.watchSlot] = list.back();
    list[core.watchSlot].collider->Core().watchSlot = core.watchSlot;
    list.pop_back();
    core.watchSlot = -1;
}

void PhysicsWorld::UpdateFrame(Collider& collider, bool reshaped) {
    ColliderCore& core = collider.Core();
    if (core.childIndex >= 0 && core.body) {
        physics::BodyCore& owner = core.body->Core();
        const btTransform inBody = FrameInBody(collider, *core.body);
        // The frame is worked out from world poses, so rounding shifts it slightly as the body
        // moves. Without this check such noise would wake the body and mark its mass dirty.
        if (!reshaped && physics::Close(inBody, core.inObject)) return;
        core.inObject = inBody;
        owner.compound.updateChildTransform(
            core.childIndex, btTransform(btQuaternion::getIdentity(), -owner.centerOfMass) * inBody, true);
        // Only marks the mass for recomputing; until UpdateMass runs, the child is placed against
        // the old centre.
        owner.massDirty = true;
        owner.body.activate(true);
        dynamics->updateSingleAabb(&owner.body);
        return;
    }
    if (!core.objectInWorld) return;
    if (!core.body) WakeBodiesNear(core.object);
    const btTransform frame = WorldFrameOf(collider);
    core.object.setWorldTransform(frame);
    core.object.setInterpolationWorldTransform(frame);
    dynamics->updateSingleAabb(&core.object);
    // The second call, after the move, reaches bodies near the new place; the one before it
    // reached those that may have lost their support.
    if (!core.body) WakeBodiesNear(core.object);
}

void PhysicsWorld::WakeBodiesNear(const btCollisionObject& object) {
    // Resting bodies are skipped by the library; a static collider moving or leaving wakes those near it.
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Resting bodies may hover slightly above a surface. With a floor whose top is at y = 0 the
    // search reaches 0.05, so a body whose box starts at 0.01 still wakes.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    for (Rigidbody* body : bodies) {
        btRigidBody& rb = body->Core().body;
        if (rb.isActive()) continue;
        btVector3 bodyLow;
        btVector3 bodyHigh;
        rb.getAabb(bodyLow, bodyHigh);
        if (TestAabbAgainstAabb2(low - slack, high + slack, bodyLow, bodyHigh)) rb.activate(true);
    }
}
