/*
 * Runs one fixed physics step and keeps the game's transforms and the Bullet world in agreement.
 * Step applies changed world settings, pushes transforms edited by game code into the library,
 * prepares joints and bodies, simulates, copies the results back, then collects and dispatches
 * contacts. Change stamps saved in each core tell an edit by game code from the step's own
 * write-back, so WriteBack has to re-read a pose after setting it. SyncTransforms can also be
 * called on its own between steps.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Setting the interpolation frame as well leaves no gap between it and the world frame, so the
// jump isn't taken for motion. The forced activation wakes a sleeping body, which the step would
// otherwise leave alone.
void Teleport(btRigidBody& body, const btTransform& frame) {
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.activate(true);
}

}  // namespace

void PhysicsWorld::Step(float step) {
    if (step <= 0.0f || !dynamics) return;
    ApplyWorldSettings();
    SyncTransforms();
    for (std::size_t i = 0; i < joints.size(); ++i)
        joints[i]->PrepareStep(*this, step);
    // Runs after ApplyWorldSettings because it hands appliedGravity to each body.
    PrepareBodies(step);
    if (materialsDirty) RefreshContactMaterials();
    // One library step of exactly the fixed step: the engine already runs a fixed-step clock.
    dynamics->stepSimulation(step, 0, step);
    // Transforms are written before Dispatch, so contact callbacks find objects at their poses
    // after the step.
    WriteBack();
    contacts.Collect(*dynamics->getDispatcher(), *this);
    contacts.Dispatch();
}

// Compares the live settings with the copies last applied. A new layer matrix version refreshes
// every proxy, since the broad phase keeps pairs it has already judged.
void PhysicsWorld::ApplyWorldSettings() {
    if (physics::LayerMatrixVersion() != layerVersion) {
        layerVersion = physics::LayerMatrixVersion();
        RefreshAllProxies();
    }
    const Vector3& g = Physics::gravity;
    if (g.x != appliedGravity.x || g.y != appliedGravity.y || g.z != appliedGravity.z) {
        appliedGravity = Physics::gravity;
        dynamics->setGravity(physics::ToBt(appliedGravity));
        // Sleeping bodies would stay where they rest under the old gravity, so all are woken.
        for (Rigidbody* body : bodies)
            body->Core().body.activate(true);
    }
}

void PhysicsWorld::SyncTransforms() {
    if (!dynamics) return;
    for (std::size_t i = 0; i < bodies.size(); ++i)
        SyncBody(*bodies[i]);
    SyncColliders(ridingColliders);
    SyncColliders(staticColliders);
}

void PhysicsWorld::SyncColliders(std::vector<Watched>& list) {
    // A sync may move a collider between the lists (re-parented onto or off a body): the slot it left is
    // filled by one not yet seen, so the index stays.
    for (std::size_t i = 0; i < list.size();) {
        Watched& entry = list[i];
        if (entry.transform->changeStamp() == entry.stamp && entry.object->layer == entry.layer) {
            ++i;
            continue;
        }
        // Copied out first, because the sync may change the list and leave `entry` referring to
        // another collider. With A, B, C in the list and A leaving, C fills slot 0 and is checked
        // next at the same index.
        Collider* collider = entry.collider;
        SyncCollider(*collider);
        if (i < list.size() && list[i].collider == collider) {
            list[i].stamp = collider->Core().pose.stamp;
            list[i].layer = collider->Core().layer;
            ++i;
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    physics::BodyCore& core = body.Core();
    if (body.transform().changeStamp() != core.pose.stamp) {
        const physics::PoseCache now = physics::ReadPose(body.transform());
        // A new stamp alone doesn't prove movement; the poses are compared so that an unchanged
        // body isn't teleported or woken.
        const bool moved = !physics::SamePose(now, core.pose);
        core.pose = now;
        if (moved) {
            const btTransform frame = core.BodyFrame({now.position, now.rotation});
            // A kinematic body moved by game code sweeps there in the step (the library derives its
            // velocity); a dynamic one jumps there and keeps its velocity.
            if (body.isKinematic())
                core.body.setWorldTransform(frame);
            else
                Teleport(core.body, frame);
        }
    }
    // Applied after the transform edit, so a pending target wins over it. The flag stays set until
    // WriteBack, which needs it.
    if (core.movePending) {
        const btTransform frame = core.BodyFrame(core.moveTarget);
        if (body.isKinematic())
            core.body.setWorldTransform(frame);
        else
            Teleport(core.body, frame);
    }
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    physics::ColliderCore& core = collider.Core();
    const int layer = collider.gameObject().layer;
    if (layer != core.layer) {
        core.layer = layer;
        RefreshProxy(collider);
    }
    if (collider.transform().changeStamp() == core.pose.stamp) return;
    const physics::PoseCache now = physics::ReadPose(collider.transform());
    // Kept because core.pose is overwritten before the ancestry and scale comparisons below.
    const physics::PoseCache before = core.pose;
    core.pose = now;
    if (physics::SamePose(now, before)) return;
    // The parent walk in NearestBody runs only when the ancestry changed. Re-parenting under the
    // same body falls through to the cheaper shape and frame update.
    if (now.ancestry != before.ancestry && NearestBody(collider) != core.body) {
        Unplace(collider);
        UpdateShape(collider, now);
        Place(collider);
        return;
    }
    const bool reshaped = !physics::SameScale(now, before);
    if (reshaped) UpdateShape(collider, now);
    UpdateFrame(collider, reshaped);
}

void PhysicsWorld::PrepareBodies(float step) {
    for (Rigidbody* body : bodies) {
        physics::BodyCore& core = body->Core();
        if (core.massDirty) UpdateMass(*body);
        body->ApplySettings(step);
        // Set per body each step, replacing the world's gravity, so a change of useGravity takes
        // effect at the next step.
        core.body.setGravity(body->useGravity() ? physics::ToBt(appliedGravity) : btVector3(0, 0, 0));
        core.velocityBefore = core.body.getLinearVelocity();
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies) {
        physics::BodyCore& core = body->Core();
        const bool moved = core.movePending;
        core.movePending = false;
        if (body->isKinematic()) {
            // Without a pending move, a kinematic body's transform is the source of its pose, so
            // nothing is copied back.
            if (!moved) continue;
        } else if (!core.body.isActive() && !moved) {
            continue;
        } else {
            btVector3 spin = core.body.getAngularVelocity();
            const float limit = body->maxAngularVelocity();
            // Scales the spin down to the limit and keeps its axis: (0, 10, 0) with a limit of 7
            // gives 100 > 49, a factor of 0.7 and (0, 7, 0).
            if (spin.length2() > limit * limit) core.body.setAngularVelocity(spin * (limit / spin.length()));
        }
        const physics::Pose pose = core.ObjectPose();
        body->transform().SetPositionAndRotation(pose.position, pose.rotation);
        // Records the stamp left by this write, so the next SyncBody doesn't mistake it for an
        // edit by game code.
        core.pose = physics::ReadPose(body->transform());
    }
}

// Points already in a manifold keep the values they got when added, so a material change has to be
// written into them here.
void PhysicsWorld::RefreshContactMaterials() {
    materialsDirty = false;
    btDispatcher& dispatcher = *dynamics->getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
            Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
            if (!a || !b) continue;
            const PhysicMaterial& ma = a->material();
            const PhysicMaterial& mb = b->material();
            point.m_combinedFriction =
                PhysicMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine);
            point.m_combinedRestitution =
                PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
        }
    }
}
