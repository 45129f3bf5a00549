/*
 * Moves and animates a soldier's visible body, which Start detaches from the agent object so that
 * the two can move apart. Each LateUpdate places the body by the agent, by a straight lerp or by
 * root motion, then works out the walk values and cover flags, then turns the body. The walk
 * values are gathered in walk and reach the driver once, at the end. The one-shot methods set
 * triggers and flags on the same driver. Enabled instances are listed in resetListeners, through
 * which every walk can be stopped together.
 */
#include "ai/animation/AnimationScript.h"

#include <algorithm>

#include "ai/animation/AnimationParameters.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace CombatAI {

using namespace AnimationParameters;

namespace {

// A soldier tucked into cover settles its walk at once.
constexpr float kCoverDampTime = 0.01f;
// After the objectives panel closes the walk stops this much later.
constexpr float kResetDelay = 0.3f;
// In performance mode a body this near its facing does not turn.
constexpr float kPerformanceTurnSlack = 10.0f;
// Below this share of its top speed a soldier at its cover spot may crouch.
constexpr float kCrouchSpeedRatio = 0.3f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

std::vector<Ref<AnimationScript>> AnimationScript::resetListeners;

namespace {
const bool registered =
    (StaticReset::Register("CombatAI::AnimationScript", [] { AnimationScript::ClearResetListeners(); }),
     true);
}  // namespace

const MessageTable& AnimationScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Delay", &AnimationScript::Delay)});
    return table;
}

// Ownership passes to this script. A driver given before Awake is kept, since Awake builds an
// AnimatorDriver only when none is set.
void AnimationScript::UseAnimator(std::unique_ptr<SoldierAnimator> newDriver) {
    driver = std::move(newDriver);
}

void AnimationScript::Awake() {
    (void)registered;
    if (!animator) animator = GetComponentInChildren<Animator>();
    if (!myAIBodyTransform && animator) myAIBodyTransform = animator->transform();
    if (!driver && animator) driver = std::make_unique<AnimatorDriver>(animator);
}

void AnimationScript::Start() {
    Transform* body = myAIBodyTransform.get();
    if (!body) {
        // A template without a body has no animation at all.
        SetEnabled(false);
        return;
    }
    // Must be read while the body is still a child, as localPosition becomes a world position once
    // the parent is gone. The scale is applied per axis: a height of 0.5 under a scale of 2 gives
    // an offset of 1.
    bodyOffset = Vector3::Scale(body->localPosition(), transform().localScale());
    body->SetParent(nullptr, true);
    if (!myBaseScript) myBaseScript = GetComponent<BaseScript>();
    BaseScript* agent = myBaseScript.get();
    if (!navi && agent) navi = agent->navI;
    // Squared once because CoverStep compares it with a squared distance: a setting of 2 becomes
    // 4. Running this line again would square it twice.
    minDistToCrouch *= minDistToCrouch;
    if (!agent) {
        SetEnabled(false);
        return;
    }
    lerpSpeed = agent->runSpeed;
    // A negative value stands for the agent's run speed. Zero is kept, and the divisions further
    // down use 1 in its place.
    if (maxMovementSpeed < 0.0f) maxMovementSpeed = agent->runSpeed;
    if (driver) driver->SetSpeed(animatorSpeed);
}

void AnimationScript::OnEnable() {
    resetListeners.emplace_back(this);
}

void AnimationScript::OnDisable() {
    // Removes this instance and, in the same pass, entries whose object is gone.
    std::erase_if(resetListeners, [this](const Ref<AnimationScript>& r) { return !r || r.get() == this; });
    // A Delay already scheduled could otherwise still zero the walk after the script was disabled.
    CancelInvoke("Delay");
}

void AnimationScript::OnDestroy() {
    // Repeating the clean-up does no harm: if OnDisable has already run, there is nothing left to
    // erase or cancel.
    OnDisable();
}

void AnimationScript::ResetWalkingHashes() {
    Invoke("Delay", kResetDelay);
}

void AnimationScript::ResetEveryWalk() {
    for (const Ref<AnimationScript>& listener : resetListeners)
        if (AnimationScript* a = listener.get()) a->ResetWalkingHashes();
}

void AnimationScript::Delay() {
    if (driver) driver->SetFloat(kForwards, 0.0f);
}

// ---- Each frame --------------------------------------------------------------------------------------

void AnimationScript::LateUpdate() {
    const float dt = Time::deltaTime;
    if (!myAIBodyTransform || !myBaseScript || !driver || dt <= 0.0f) return;
    // Animate leaves walk untouched on a link or in a stagger; clearing the mark keeps the last
    // frame's values from being sent again.
    walk.pending = false;
    FollowAgent(dt);
    Animate();
    // Comes after Animate because Rotate may replace the walk just computed, when the target lies
    // near the line of travel.
    if (currentlyRotating) Rotate(dt);
    if (walk.pending) {
        driver->SetFloat(kForwards, walk.forwards, walk.damp, dt);
        driver->SetFloat(kHorizontal, walk.horizontal, walk.damp, dt);
    }
}

void AnimationScript::FollowAgent(float dt) {
    Transform& body = *myAIBodyTransform;
    const BaseScript& agent = *myBaseScript;
    // Once enteredCover is set the body no longer follows the agent; the cover clips move it
    // through root motion instead.
    if (!onLink && !agent.isStaggered && !enteredCover) {
        body.SetPosition(transform().position() + bodyOffset);
        return;
    }
    if (isVLerping) {
        // The end is noticed one frame after lerpAmt reaches 1, so the body is first placed
        // exactly on the target.
        if (lerpAmt >= 1.0f) {
            isVLerping = false;
            lerpAmt = 0.0f;
            driver->SetFloat(kForwards, 0.0f, animationDampTime, dt);
            return;
        }
        // A link that starts where the soldier stands is reached at once (no division by its length).
        const float distance = (lerpTargPos - startPos).magnitude();
        // Dividing by the length keeps the speed the same on short and long links: at speed 5 over
        // 10 units, a dt of 0.1 gives a step of 0.05, so 20 frames.
        const float step = distance > 0.0f ? lerpSpeed / distance * dt : 1.0f;
        lerpAmt = Mathf::Clamp01(lerpAmt + step);
        body.SetPosition(Vector3::Lerp(startPos, lerpTargPos, lerpAmt) + bodyOffset);
        return;
    }
    // The clips carry the body over a link and back through a stagger.
    body.SetPosition(body.position() + driver->RootMotion());
}

void AnimationScript::Animate() {
    const BaseScript& agent = *myBaseScript;
    if (onLink || agent.isStaggered) return;
    const Transform& body = *myAIBodyTransform;
    const Vector3 velocity = navi ? navi->GetDesiredVelocity() : Vector3::zero;
    const float top = maxMovementSpeed > 0.0f ? maxMovementSpeed : 1.0f;
    currentVelocityRatio = velocity.magnitude() / top;
    // Projects the velocity on the body's own axes, as a share of top speed: with a top of 5,
    // moving at 3 straight to the body's right gives forwards 0 and horizontal 0.6.
    walk = {Vector3::Dot(body.forward(), velocity) / top, Vector3::Dot(body.right(), velocity) / top,
            agent.inCover ? kCoverDampTime : animationDampTime, true};
    CoverStep(Time::deltaTime);
}

void AnimationScript::CoverStep(float dt) {
    const BaseScript& agent = *myBaseScript;
    // An unset shouldFireFromCover counts as no, so the soldier then stays down even while the gun
    // is busy.
    const bool firesFromCover = gun.shouldFireFromCover && gun.shouldFireFromCover() && GunBusy();
    if (!useAdvancedCover) {
        if (!agent.inCover || firesFromCover) {
            SetBoolIfAny(kCrouching, false);
        } else {
            const float toSpot = (agent.currentCoverNodePos - transform().position()).sqrMagnitude();
            // Outside these limits the flag is left alone, so a soldier already crouching stays
            // down through small movements until he leaves cover or fires from it.
            if (toSpot < minDistToCrouch && currentVelocityRatio < kCrouchSpeedRatio)
                SetBoolIfAny(kCrouching, true);
        }
        return;
    }
    if (!agent.inCover) {
        SetBoolIfAny(kCover, false);
        if (gun.setStopForCover) gun.setStopForCover(false);
        return;
    }
    // Latched on arrival, so kCover is raised once per stay; StartAdvancedCover and
    // EndAdvancedCover release the latch.
    if (!enteredCover && navi && navi->ReachedDestination()) {
        SetBoolIfAny(kCover, true);
        enteredCover = true;
    }
    if (!firesFromCover) {
        startedFireCycle = false;
        if (gun.setStopForCover) gun.setStopForCover(true);
        SetBoolIfAny(kCoverCenter, false);
        return;
    }
    // The timer is loaded once per firing spell, as reloading it each frame would keep it from
    // running out. The stop set while hidden is lifted only when the timer falls below zero, which
    // leaves coverTransitionTime for standing up.
    if (!startedFireCycle) {
        startedFireCycle = true;
        timeToAimRotate = coverTransitionTime;
    }
    useCustomRotation = true;
    directionToFace = coverStandDirection;
    timeToAimRotate -= dt;
    if (timeToAimRotate < 0.0f && gun.setStopForCover) gun.setStopForCover(false);
    const int side = coverFaceDirection == 0  ? kCoverCenter
                     : coverFaceDirection > 0 ? kCoverRight
                                              : kCoverLeft;
    SetBoolIfAny(side, true);
}

void AnimationScript::Rotate(float dt) {
    Transform& body = *myAIBodyTransform;
    const BaseScript& agent = *myBaseScript;
    Vector3 face = transform().forward();
    // A custom direction wins over a target, and a sprinting soldier faces the way the agent
    // object faces even when he has a target.
    if (useCustomRotation) {
        face = directionToFace;
    } else if (agent.engaging && agent.targetTransform && !sprinting) {
        const Vector3 ahead = Flat(transform().forward());
        const Vector3 toTarget = Flat(agent.targetTransform->position() - body.position());
        const float angle = Vector3::Angle(ahead, toTarget);
        // With minAngleToRotateBase at 30, a target 20 degrees off keeps the body facing ahead,
        // one at 160 turns it round to walk backwards, and one at 90 makes it face the target.
        if (angle <= minAngleToRotateBase || angle >= 180.0f - minAngleToRotateBase) {
            // Target near the line of travel: face along it, walking backwards when the target is behind.
            const float top = maxMovementSpeed > 0.0f ? maxMovementSpeed : 1.0f;
            const float speed = (navi ? navi->GetDesiredVelocity() : Vector3::zero).magnitude() / top;
            const bool backwards = angle >= 90.0f;
            face = backwards ? ahead * -1.0f : ahead;
            // Sideways movement is zero because the body now faces along the line of travel; a
            // negative forwards value plays the walk in reverse direction.
            walk = {backwards ? -speed : speed, 0.0f, animationDampTime, true};
        } else {
            face = toTarget;
        }
    }
    face = Flat(face);
    // A direction with no horizontal part gives no heading, so the present facing is kept.
    if (face.sqrMagnitude() < 1e-8f) return;
    newRotation = Quaternion::LookRotation(face.normalized());
    // Custom directions skip this shortcut, so a soldier standing up from cover turns fully even
    // in performance mode.
    if (!useCustomRotation && ControllerScript::pMode &&
        Quaternion::Angle(body.rotation(), newRotation) < kPerformanceTurnSlack)
        return;
    // The factor is a share of the remaining turn, not an angle: a turnSpeed of 5 with a dt of
    // 0.02 covers a tenth of it, so the turn slows as it nears its end.
    body.SetRotation(Quaternion::Slerp(body.rotation(), newRotation, turnSpeed * dt));
}

bool AnimationScript::BodyFaces(const Vector3& dir, float maxAngle) const {
    const Vector3 want = Flat(dir);
    // With no body or no horizontal direction there is nothing to compare, and true keeps a caller
    // from waiting for a turn that cannot happen.
    if (!myAIBodyTransform || want.sqrMagnitude() < 1e-8f) return true;
    return Vector3::Angle(Flat(myAIBodyTransform->forward()), want) <= maxAngle;
}

bool AnimationScript::GunBusy() const {
    return (gun.firing && gun.firing()) || (gun.reloading && gun.reloading());
}

void AnimationScript::PlaceAgentAtBody() {
    const Transform* body = myAIBodyTransform.get();
    if (!body) return;
    // Subtracts the offset that FollowAgent adds, so when following resumes the body stays where
    // the clips left it instead of jumping back to the agent.
    transform().SetPositionAndRotation(body->position() - bodyOffset, body->rotation());
}

// ---- Flags and one-shot moves ------------------------------------------------------------------------

void AnimationScript::SetBoolIfAny(int hash, bool value) {
    if (driver && driver->HasParameter(hash)) driver->SetBool(hash, value);
}

void AnimationScript::SetTriggerIfAny(int hash) {
    if (driver && driver->HasParameter(hash)) driver->SetTrigger(hash);
}

void AnimationScript::StartSprinting() {
    // The driver is told only on a change, so repeated calls cost nothing.
    if (sprinting) return;
    sprinting = true;
    SetBoolIfAny(kSprinting, true);
}

void AnimationScript::StopSprinting() {
    if (!sprinting) return;
    sprinting = false;
    SetBoolIfAny(kSprinting, false);
}

void AnimationScript::ForceSprinting() {
    // Raises the animator's flag only; the engaging field keeps its value.
    if (driver) driver->SetBool(kEngaging, true);
    StartSprinting();
}

void AnimationScript::SetEngaging(bool value) {
    engaging = value;
    if (driver) driver->SetBool(kEngaging, value);
}

void AnimationScript::PlayReloadAnimation() {
    if (driver) driver->SetTrigger(kReloading);
}

void AnimationScript::PlayFiringAnimation() {
    if (driver) driver->SetTrigger(kFire);
}

void AnimationScript::PlayDodgingAnimation(bool dodgeRight) {
    SetTriggerIfAny(dodgeRight ? kDodgeRight : kDodgeLeft);
}

void AnimationScript::PlayStaggerAnimation() {
    if (!driver || !driver->HasParameter(kStagger)) return;
    driver->SetTrigger(kStagger);
    // Set without damping, because Animate stops feeding the walk during a stagger and the last
    // values would otherwise remain.
    driver->SetFloat(kForwards, 0.0f);
    driver->SetFloat(kHorizontal, 0.0f);
}

void AnimationScript::PlayGrenadeAnimation() {
    if (!driver || !driver->HasParameter(kGrenade)) return;
    driver->SetTrigger(kGrenade);
    driver->SetFloat(kForwards, 0.0f);
    driver->SetFloat(kHorizontal, 0.0f);
}

void AnimationScript::PlayAlert() {
    if (driver) driver->SetTrigger(kAlert);
}

void AnimationScript::PlaySitting() {
    if (driver) driver->SetTrigger(kSitting);
}

void AnimationScript::SetTrigger(std::string_view name) {
    // The name is hashed at each call, and one the animator does not have is ignored.
    SetTriggerIfAny(Animator::StringToHash(name));
}

void AnimationScript::StartAdvancedCover(const Vector3& standDir, int faceDir) {
    coverStandDirection = standDir;
    coverFaceDirection = faceDir;
    useAdvancedCover = true;
    // Both latches are reset so that a new spot waits for arrival and gets a full stand-up time,
    // even if the previous cover was not ended.
    enteredCover = false;
    startedFireCycle = false;
}

void AnimationScript::EndAdvancedCover() {
    useAdvancedCover = false;
    // Rotate puts the custom direction first, so leaving this set would keep the body facing the
    // old stand direction.
    useCustomRotation = false;
    enteredCover = false;
}

}  // namespace CombatAI
