/*
 * Turns a standing soldier's spine so the bullet spawn faces the target, or eases it back to the
 * animated pose. LateUpdate drives the work: Standing and ShouldAim choose the goal,
 * AimedLocalRotation solves for it, ClampedLocal limits it, and a Slerp covers part of the way.
 * The rotation written last stays in spineRotationLastFrame as the start of the next step, so
 * Start and Activate seed it from the current pose.
 */
#include "ai/guns/RotateToAimGunScript.h"

#include <cmath>

#include "ai/animation/AnimationScript.h"
#include "ai/core/ControllerScript.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
constexpr float kStandingSpeed = 0.1f;
constexpr float kPerformanceAimDistance = 10.0f;

// Brings an angle into the range above -180 up to 180, so 350 becomes -10 and -190 becomes 170.
float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// An angle past the limit gives 0, not the limit: with 90, an angle of 350 gives -10 but 100 gives
// 0.
float WithinOrStraight(float degrees, float limit) {
    const float d = Wrapped(degrees);
    return std::fabs(d) <= limit ? d : 0.0f;
}
}  // namespace

void RotateToAimGunScript::Awake() {
    if (!spineBone) SetEnabled(false);
}

void RotateToAimGunScript::Start() {
    if (ControllerScript::pMode) minDistToAim = kPerformanceAimDistance;
    if (Transform* spine = spineBone.get()) spineRotationLastFrame = spine->localRotation();
}

void RotateToAimGunScript::Activate() {
    if (Transform* spine = spineBone.get()) spineRotationLastFrame = spine->localRotation();
    isEnabled = true;
}

void RotateToAimGunScript::SetTargetTransform(Ref<Transform> t, Ref<AnimationScript> body) {
    targetTransform = t;
    if (body) animationScript = body;
}

bool RotateToAimGunScript::Standing() const {
    const AnimationScript* body = animationScript.get();
    const Animator* animator = body ? body->animator.get() : nullptr;
    // A body without an animator or without this parameter counts as standing, so it can still
    // aim.
    return !animator || !animator->HasParameter("Forwards") ||
           animator->GetFloat("Forwards") <= kStandingSpeed;
}

bool RotateToAimGunScript::ShouldAim() const {
    const Transform* target = targetTransform.get();
    if (!isEnabled || !target || stopForCover || !bulletSpawnTransform) return false;
    // Compares squares to spare the root. The spine is not checked here, because LateUpdate has
    // already done so.
    return (target->position() - spineBone->position()).sqrMagnitude() > minDistToAim * minDistToAim;
}

Quaternion RotateToAimGunScript::ClampedLocal(const Quaternion& local) const {
    const Vector3 e = local.eulerAngles();
    return Quaternion::Euler(WithinOrStraight(e.x, maximumRotationAngles.x),
                             WithinOrStraight(e.y, maximumRotationAngles.y),
                             WithinOrStraight(e.z, maximumRotationAngles.z));
}

// The spine's local rotation that turns the gun's forward onto the target, from the pose it has now.
Quaternion RotateToAimGunScript::AimedLocalRotation() const {
    Transform& spine = *spineBone;
    const Transform& spawn = *bulletSpawnTransform;
    const Vector3 target = targetTransform->position();
    // The default maxIterations of 2 gives one pass, 4 gives three; performance mode holds it to
    // one.
    const int passes = useHighQualityAiming && !ControllerScript::pMode ? std::max(maxIterations - 1, 1) : 1;
    const Quaternion animated = spine.localRotation();
    Quaternion local = animated;
    for (int pass = 0; pass < passes; ++pass) {
        const Vector3 toTarget = target - spawn.position();
        if (pass > 0 && Vector3::Angle(spawn.forward(), toTarget) <= minAngle) break;
        const Quaternion turn = Quaternion::FromToRotation(spawn.forward(), toTarget);
        const Transform* parent = spine.parent();
        const Quaternion parentRot = parent ? parent->rotation() : Quaternion::identity;
        // The turn is in world space, so it goes in front of the spine's world rotation; the
        // parent's inverse then makes the result local.
        local = ClampedLocal(Quaternion::Inverse(parentRot) * (turn * spine.rotation()));
        // The next pass measures from the corrected pose.
        if (pass + 1 < passes) spine.SetLocalRotation(local);
    }
    // Trial poses were only for measuring, so the animated pose is put back.
    spine.SetLocalRotation(animated);
    return local;
}

void RotateToAimGunScript::LateUpdate() {
    Transform* spine = spineBone.get();
    if (!spine || !Standing()) return;
    const float t = Time::deltaTime * rotationSpeed;
    if (ShouldAim()) {
        targetRot = AimedLocalRotation();
        // At 0.02 s a frame and speed 5, t is 0.1: a tenth of the remaining turn.
        spine->SetLocalRotation(Quaternion::Slerp(spineRotationLastFrame, targetRot, t));
    } else {
        spine->SetLocalRotation(Quaternion::Slerp(spineRotationLastFrame, spine->localRotation(), t));
    }
    spineRotationLastFrame = spine->localRotation();
    tempSpineLocalEulerAngles = spineRotationLastFrame.eulerAngles();
}

}  // namespace CombatAI
