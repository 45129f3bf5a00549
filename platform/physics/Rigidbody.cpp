/*
 * Carries a game object's rigid body settings and requests over to a Bullet body. Setters keep the
 * game's values in fields; ApplyFlags and ApplySettings translate them into flags, axis factors,
 * damping and swept-collision settings. Forces and velocities go straight to the Bullet body,
 * while MovePosition and MoveRotation leave a pending target. While the kinematic field is set,
 * forces, velocity setters, sleeping and waking do nothing. The core's dampingStep remembers which
 * step the damping was worked out for, and setters reset it to force a new calculation.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Bullet takes a mass of zero to mean an immovable body, so SetMass stops just above it.
constexpr float kMinMass = 1e-7f;
// Bodies rest after two seconds below these speeds.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// The library damps by (1 - d)^step; the game's drag shrinks the velocity by 1 / (1 + drag × step).
float DampingFor(float drag, float step) {
    // Solves (1 - d)^step = 1 / (1 + drag × step) for d. With drag 1 and step 0.02, one step keeps
    // 1 / 1.02 = 0.980; raised to the power 50 that is about 0.37 per second, so d is about 0.63.
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    const float keep = std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

// Gives one component of a Bullet motion factor: 0 blocks the axis, 1 leaves it free.
float Axis(RigidbodyConstraints set, RigidbodyConstraints axis) {
    return HasConstraints(set, axis) ? 0.0f : 1.0f;
}

}  // namespace

// The back pointers are raw and lead from the physics side to this component, so they hold only
// while it lives.
Rigidbody::Rigidbody() : core(std::make_unique<physics::BodyCore>()) {
    core->owner = this;
    core->body.setUserPointer(this);
    ApplyFlags();
}

Rigidbody::~Rigidbody() {
    if (!core->registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}

// Only records the value; massDirty marks that the Bullet body has yet to take it over.
void Rigidbody::SetMass(float value) {
    bodyMass = std::max(value, kMinMass);
    core->massDirty = true;
}

// A step is never -1, so this value makes the next ApplySettings call work out the damping again.
void Rigidbody::SetDrag(float value) {
    linearDrag = std::max(0.0f, value);
    core->dampingStep = -1.0f;
}

void Rigidbody::SetAngularDrag(float value) {
    spinDrag = std::max(0.0f, value);
    core->dampingStep = -1.0f;
}

// A sleeping body would not react to the change, hence the wake-up.
void Rigidbody::SetUseGravity(bool value) {
    gravityOn = value;
    WakeUp();
}

// Setting the current value again returns early, so it neither clears velocities nor notifies the
// world. ApplyFlags reads the field and must run after the assignment.
void Rigidbody::SetIsKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    if (kinematic) {
        core->body.setLinearVelocity(btVector3(0, 0, 0));
        core->body.setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyFlags();
    if (!core->registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    frozen = value;
    ApplyFlags();
    // Frozen axes also lose the motion they had.
    core->body.setLinearVelocity(core->body.getLinearVelocity() * core->body.getLinearFactor());
    // The factors must already be the new ones from ApplyFlags. A velocity of (3, 2, 0) with y
    // newly frozen becomes (3, 0, 0).
    core->body.setAngularVelocity(core->body.getAngularVelocity() * core->body.getAngularFactor());
}

void Rigidbody::SetFreezeRotation(bool value) {
    SetConstraints(value ? frozen | RigidbodyConstraints::FreezeRotation
                         : frozen & ~RigidbodyConstraints::FreezeRotation);
}

// ApplySettings sets up the swept sphere behind the same check as the damping, so a mode change
// has to reset dampingStep too.
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    detection = value;
    core->dampingStep = -1.0f;
}

Vector3 Rigidbody::velocity() const {
    return physics::FromBt(core->body.getLinearVelocity());
}

// Frozen axes are filtered out here because Bullet stores the velocity it is given as is. Setting
// zero does not wake a resting body.
void Rigidbody::SetVelocity(const Vector3& value) {
    if (kinematic) return;
    core->body.setLinearVelocity(physics::ToBt(value) * core->body.getLinearFactor());
    if (value.sqrMagnitude() > 0.0f) WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    return physics::FromBt(core->body.getAngularVelocity());
}

// Frozen axes are dropped before the limit is applied, so they use up none of it. With a limit of
// 7, a spin of (0, 14, 0) becomes (0, 7, 0); the direction is kept.
void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (kinematic) return;
    btVector3 spin = physics::ToBt(value) * core->body.getAngularFactor();
    if (spin.length2() > maxSpin * maxSpin) spin *= maxSpin / spin.length();
    core->body.setAngularVelocity(spin);
    if (value.sqrMagnitude() > 0.0f) WakeUp();
}

// Stores the bound without slowing the spin the body already has.
void Rigidbody::SetMaxAngularVelocity(float value) {
    maxSpin = std::max(0.0f, value);
}

// Bullet expects the offset from the centre of mass in world axes, not a world point, and adds the
// cross product of spin and offset to the linear velocity.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    const btVector3 offset = physics::ToBt(worldPoint) - core->body.getCenterOfMassPosition();
    return physics::FromBt(core->body.getVelocityInLocalPoint(offset));
}

// Outside the physics world the transform, not the Bullet body, holds the current pose.
Vector3 Rigidbody::position() const {
    return core->registered ? core->ObjectPose().position : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return core->registered ? core->ObjectPose().rotation : transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!core->registered) return transform().TransformPoint(physics::FromBt(core->centerOfMass));
    return physics::FromBt(core->body.getCenterOfMassPosition());
}

// Force and Acceleration add up until the next step, while Impulse and VelocityChange alter the
// velocity at once. Bullet divides by the mass, so the two massless modes multiply by it first: a
// VelocityChange of 3 on a 2 kg body is an impulse of 6. A zero force returns early and leaves a
// sleeping body asleep.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (kinematic || force.sqrMagnitude() == 0.0f) return;
    const btVector3 f = physics::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            core->body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            core->body.applyCentralForce(f * bodyMass);
            break;
        case ForceMode::Impulse:
            core->body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            core->body.applyCentralImpulse(f * bodyMass);
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (kinematic || force.sqrMagnitude() == 0.0f) return;
    const btVector3 f = physics::ToBt(force);
    // The lever arm runs from the centre of mass; a force applied there would cause no turning.
    const btVector3 offset = physics::ToBt(position) - core->body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            core->body.applyForce(f, offset);
            break;
        case ForceMode::Acceleration:
            core->body.applyForce(f * bodyMass, offset);
            break;
        case ForceMode::Impulse:
            core->body.applyImpulse(f, offset);
            break;
        case ForceMode::VelocityChange:
            core->body.applyImpulse(f * bodyMass, offset);
            break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (kinematic || torque.sqrMagnitude() == 0.0f) return;
    btRigidBody& body = core->body;
    const btVector3 t = physics::ToBt(torque);
    // Modes without mass turn an angular acceleration or velocity change into a torque or torque impulse.
    auto worldInertia = [&](const btVector3& v) {
        // Bullet's local inertia is a diagonal in the body's own axes, so v is turned into those
        // axes, scaled per axis and turned back. The transpose serves as the inverse because the
        // basis is a pure rotation.
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        return basis * (body.getLocalInertia() * (basis.transpose() * v));
    };
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(worldInertia(t));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // A change of spin needs no inertia, so it is added directly, with the frozen axes
            // masked by hand.
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (kinematic) return;
    // The centre of mass stands in when the body has no colliders.
    Vector3 nearest = worldCenterOfMass();
    float best = Mathf::Infinity;
    for (Collider* collider : core->children) {
        const physics::ColliderCore& c = collider->Core();
        const Vector3 point =
            physics::ClosestPoint(c.geometry, physics::FromBt(c.WorldFrame()), explosionPosition);
        // This is a squared distance, enough for comparing; the true distance for the fade is
        // taken after the loop.
        const float distance = (point - explosionPosition).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    }
    const float distance = Vector3::Distance(nearest, explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // With force 100, radius 10 and distance 4 the factor is 0.6 and the push 60. A blast inside a
    // box, sphere or capsule has distance 0 and full force.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Only the direction uses the lowered centre, not the fade. A blast at the origin with
    // modifier 4 and nearest point (3, 0, 0) pushes along (0.6, 0.8, 0).
    Vector3 direction = (nearest - (explosionPosition - Vector3::up * upwardsModifier)).normalized();
    // When the nearest point and the lowered centre coincide there is no direction to take, so the
    // push goes up.
    if (direction.sqrMagnitude() == 0.0f) direction = Vector3::up;
    AddForceAtPosition(direction * (explosionForce * falloff), nearest, mode);
}

// The first request of either kind fills the whole target with the current pose, so moving alone
// keeps the rotation, and a later MoveRotation adds to the same target instead of replacing it.
void Rigidbody::MovePosition(const Vector3& target) {
    if (!core->movePending) core->moveTarget = {position(), rotation()};
    core->movePending = true;
    core->moveTarget.position = target;
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    if (!core->movePending) core->moveTarget = {position(), rotation()};
    core->movePending = true;
    core->moveTarget.rotation = target.normalized();
}

bool Rigidbody::IsSleeping() const {
    return core->registered && core->body.getActivationState() == ISLAND_SLEEPING;
}

// Velocities are cleared first so that the body does not resume its old motion when woken.
// Kinematic bodies must keep the state ApplyFlags gave them.
void Rigidbody::Sleep() {
    if (kinematic) return;
    core->body.setLinearVelocity(btVector3(0, 0, 0));
    core->body.setAngularVelocity(btVector3(0, 0, 0));
    core->body.setActivationState(ISLAND_SLEEPING);
}

// activate also restarts Bullet's rest timer, so the body gets the full delay before it may sleep
// again.
void Rigidbody::WakeUp() {
    if (!kinematic) core->body.activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Get()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}

// Derives everything from the fields, so it can be repeated at any time, as ApplySettings does.
void Rigidbody::ApplyFlags() {
    btRigidBody& body = core->body;
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags = kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                      : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Keeps the Bullet world from assigning its own gravity to the body, which would bypass the
    // gravityOn choice.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet refuses to leave DISABLE_DEACTIVATION through the plain setter, so the state is
    // forced. Only that state is replaced for a dynamic body; a sleeping one stays asleep through
    // repeated calls.
    if (kinematic)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    using RC = RigidbodyConstraints;
    body.setLinearFactor(btVector3(Axis(frozen, RC::FreezePositionX), Axis(frozen, RC::FreezePositionY),
                                   Axis(frozen, RC::FreezePositionZ)));
    body.setAngularFactor(btVector3(Axis(frozen, RC::FreezeRotationX), Axis(frozen, RC::FreezeRotationY),
                                    Axis(frozen, RC::FreezeRotationZ)));
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
}

// Flags are renewed on each call, but damping and swept collision only when the step differs from
// the remembered one.
void Rigidbody::ApplySettings(float step) {
    ApplyFlags();
    if (step == core->dampingStep) return;
    core->dampingStep = step;
    core->body.setDamping(DampingFor(linearDrag, step), DampingFor(spinDrag, step));
    if (detection == CollisionDetectionMode::Continuous) {
        // A swept sphere a little smaller than the body stops it tunnelling through thin walls.
        btVector3 low;
        btVector3 high;
        // Measuring with an identity transform gives the size in the body's own axes, whatever its
        // present rotation.
        core->compound.getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        // A 0.2 × 1 × 3 body gets a threshold of 0.1 and a sphere radius of 0.08. The floor of
        // 0.01 keeps the threshold above zero, which would turn the sweep off.
        const float smallest = std::max(0.01f, std::min({size.x(), size.y(), size.z()}));
        core->body.setCcdMotionThreshold(0.5f * smallest);
        core->body.setCcdSweptSphereRadius(0.4f * smallest);
    } else {
        // A threshold of zero tells Bullet not to sweep this body.
        core->body.setCcdMotionThreshold(0.0f);
    }
}
