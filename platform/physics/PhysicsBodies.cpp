/*
 * Takes rigid bodies and joints in and out of the Bullet world and derives each body's mass,
 * centre of mass and inertia from its solid colliders. Adding or removing a body also re-homes
 * colliders: they are unplaced and placed again, which looks up their nearest body afresh. Mass
 * updates tie this together, because the library body's frame sits at the centre of mass, so a new
 * centre shifts the child shapes and that frame while the object stays put.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace {

// A mesh has no volume here, since Place never makes one a child of a body. A box with half
// extents of 0.5 gives 8 * 0.125 = 1.
float Volume(const physics::ShapeGeometry& g) {
    switch (g.kind) {
        case ShapeKind::Box:
            return 8.0f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * Mathf::PI * g.radius * g.radius * g.radius;
        case ShapeKind::Capsule:
            return Mathf::PI * g.radius * g.radius * (2.0f * g.halfSegment + 4.0f / 3.0f * g.radius);
        case ShapeKind::Mesh:
            break;
    }
    return 0.0f;
}

// Inertia of a point mass at offset d about the origin (parallel axis theorem).
btMatrix3x3 OffsetInertia(btScalar mass, const btVector3& d) {
    // A mass of 2 at (0, 3, 0) gives the diagonal 18, 0, 18: an offset along y adds nothing to
    // turning about y.
    const btScalar d2 = d.length2();
    return btMatrix3x3(mass * (d2 - d.x() * d.x()), -mass * d.x() * d.y(), -mass * d.x() * d.z(),
                       -mass * d.y() * d.x(), mass * (d2 - d.y() * d.y()), -mass * d.y() * d.z(),
                       -mass * d.z() * d.x(), -mass * d.z() * d.y(), mass * (d2 - d.z() * d.z()));
}

// The centre of mass of a body's solid colliders (each weighing by its volume) in the object's frame, and
// the diagonal of their summed inertia tensors about it.
void MassProperties(physics::BodyCore& core, float mass, btVector3& center, btVector3& inertia) {
    const std::size_t count = core.children.size();
    core.childMasses.resize(count);
    float volume = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        core.childMasses[i] = Volume(core.children[i]->Core().geometry);
        volume += core.childMasses[i];
    }
    center.setValue(0, 0, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // childMasses holds volumes until here and masses afterwards. Volumes 1 and 3 with mass 8
        // become 2 and 6; if the total volume is zero, the mass is split evenly.
        core.childMasses[i] = volume > 0.0f ? mass * core.childMasses[i] / volume : mass / float(count);
        center += core.children[i]->Core().inObject.getOrigin() * core.childMasses[i];
    }
    if (count == 0) {
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        return;
    }
    // The shares add up to the mass, so this makes the weighted sum a mean: 2 at x = 0 and 6 at x
    // = 4 give 24 / 8 = 3.
    center /= mass;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const physics::ColliderCore& child = core.children[i]->Core();
        btVector3 local;
        child.Shape()->calculateLocalInertia(core.childMasses[i], local);
        const btMatrix3x3& turn = child.inObject.getBasis();
        // Turns the shape's diagonal inertia into the object's axes as R * D * R transposed;
        // scaled() multiplies the columns, which is R * D.
        const btMatrix3x3 own = turn.scaled(local) * turn.transpose();
        const btMatrix3x3 offset = OffsetInertia(core.childMasses[i], child.inObject.getOrigin() - center);
        for (int r = 0; r < 3; ++r)
            tensor[r] += own[r] + offset[r];
    }
    inertia.setValue(tensor[0][0], tensor[1][1], tensor[2][2]);
}

}  // namespace

void PhysicsWorld::AddBody(Rigidbody& body) {
    physics::BodyCore& core = body.Core();
    if (core.registered) return;
    core.registered = true;
    core.slot = static_cast<int>(bodies.size());
    bodies.push_back(&body);
    core.pose = physics::ReadPose(body.transform());
    core.movePending = false;
    const btTransform frame = core.BodyFrame({core.pose.position, core.pose.rotation});
    core.body.setWorldTransform(frame);
    core.body.setInterpolationWorldTransform(frame);
    core.body.clearForces();
    body.ApplySettings(Time::fixedDeltaTime);
    dynamics->addRigidBody(&core.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.ApplySettings(Time::fixedDeltaTime);
    // Colliders below now belong to this body, down to the next body.
    scratchColliders.clear();
    body.gameObject().GetComponentsInChildren<Collider>(scratchColliders);
    for (Collider* collider : scratchColliders) {
        physics::ColliderCore& c = collider->Core();
        if (!c.registered || c.body == &body || NearestBody(*collider) != &body) continue;
        // Unplace must come first: it finds the old home through core.body and childIndex, which
        // Place overwrites.
        Unplace(*collider);
        Place(*collider);
    }
    // Place updates the mass only when it attaches a solid collider, so a body without one gets
    // its mass here.
    UpdateMass(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    physics::BodyCore& core = body.Core();
    if (!core.registered) return;
    for (Joint* joint : joints)
        if (joint->Uses(body)) joint->Release(*this);
    core.registered = false;
    dynamics->removeRigidBody(&core.body);
    Rigidbody* last = bodies.back();
    // The last body fills the hole: removing B from [A, B, C] leaves [A, C] with C in slot 1. The
    // body may itself be last, so its own slot is cleared only afterwards.
    bodies[core.slot] = last;
    last->Core().slot = core.slot;
    bodies.pop_back();
    core.slot = -1;
    scratchColliders.clear();
    // Searches the world's list rather than core.children, because triggers riding on the body are
    // not children and children shrinks during Unplace.
    for (Collider* collider : colliders)
        if (collider->Core().body == &body) scratchColliders.push_back(collider);
    for (Collider* collider : scratchColliders) {
        Unplace(*collider);
        Place(*collider);
    }
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    physics::BodyCore& core = body.Core();
    if (!core.registered) return;
    // The library sorts bodies into static, kinematic and dynamic when they join it.
    dynamics->removeRigidBody(&core.body);
    body.ApplySettings(Time::fixedDeltaTime);
    UpdateMass(body);
    dynamics->addRigidBody(&core.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.ApplySettings(Time::fixedDeltaTime);
    for (Collider* collider : colliders)
        if (collider->Core().body == &body && collider->Core().objectInWorld) RefreshProxy(*collider);
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
    // The body's frame sits at the centre of mass, turned like the object; moving the centre moves the
    // frame, never the object.
    physics::BodyCore& core = body.Core();
    core.massDirty = false;
    btVector3 center;
    btVector3 inertia;
    MassProperties(core, body.mass(), center, inertia);
    // Must be read before centerOfMass changes, as the old centre leads back to the object. With
    // the frame at x = 5 and the centre at 1 the object is at 4; a new centre of 3 then puts the
    // frame at 7.
    const physics::Pose object = core.ObjectPose();
    core.centerOfMass = center;
    const btTransform shift(btQuaternion::getIdentity(), -center);
    for (std::size_t i = 0; i < core.children.size(); ++i)
        core.compound.updateChildTransform(static_cast<int>(i), shift * core.children[i]->Core().inObject,
                                           false);
    core.compound.recalculateLocalAabb();
    const btTransform frame = core.BodyFrame(object);
    const btTransform before = core.body.getWorldTransform();
    core.body.setWorldTransform(frame);
    // Keeps the interpolation frame's offset from the world frame across the shift; if the two
    // were equal, they stay equal.
    core.body.setInterpolationWorldTransform(core.body.getInterpolationWorldTransform() * before.inverse() *
                                             frame);
    if (body.isKinematic())
        core.body.setMassProps(0.0f, btVector3(0, 0, 0));
    else
        core.body.setMassProps(body.mass(), inertia);
    core.body.updateInertiaTensor();
    // There is no broadphase handle while the body is out of the world, as during BodyChanged.
    if (core.body.getBroadphaseHandle()) dynamics->updateSingleAabb(&core.body);
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (std::find(joints.begin(), joints.end(), &joint) == joints.end()) joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    joint.Release(*this);
    std::erase(joints, &joint);
}
