/*
 * Turns a frame's motion and weapon readings into animator parameters in two stages: Step works
 * the values out and stores them, then WriteTo copies them to an animator without changing them.
 * Floats ease towards their targets, integer states switch outright, and triggers come from
 * comparing start times and flags with those remembered from earlier frames. The order inside Step
 * matters, because StepIdle and the torso weight read what StateOf and StepWeapon have just set.
 * Call WriteTo after each Step, since the next Step overwrites the one-frame triggers.
 */
#include "player/body/BodyParameters.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"

namespace {
constexpr float kDeadZone = 0.1f;
// How fast the torso layer comes up and goes down.
constexpr float kTorsoSpeed = 6.0f;
// Forward speed of each gait, as the blend trees of the controller read it.
constexpr float kWalkSpeed = 1.0f;
constexpr float kSprintSpeed = 2.0f;
constexpr float kLowSpeed = 0.5f;

// The hashes are worked out at compile time, so the writes in WriteTo carry no string hashing. The
// spelling must match the controller's parameters, or WriteTo skips the value silently.
constexpr int kHashForwardSpeed = Animator::StringToHash("ForwardSpeed");
constexpr int kHashMoveX = Animator::StringToHash("MoveX");
constexpr int kHashMoveY = Animator::StringToHash("MoveY");
constexpr int kHashStrafeAmt = Animator::StringToHash("StrafeAmt");
constexpr int kHashSwimBlend = Animator::StringToHash("SwimBlend");
constexpr int kHashMoveState = Animator::StringToHash("MoveState");
constexpr int kHashMoveDir = Animator::StringToHash("MoveDir");
constexpr int kHashProneTransition = Animator::StringToHash("ProneTransition");
constexpr int kHashArmsState = Animator::StringToHash("ArmsState");
constexpr int kHashWeaponType = Animator::StringToHash("WeaponType");
constexpr int kHashShotgunAnim = Animator::StringToHash("ShotgunAnim");
constexpr int kHashOffhandMeleeBash = Animator::StringToHash("OffhandMeleeBash");
constexpr int kHashReload = Animator::StringToHash("Reload");
constexpr int kHashIdle = Animator::StringToHash("Idle");
constexpr int kHashPull = Animator::StringToHash("Pull");
constexpr int kHashFire = Animator::StringToHash("Fire");

// Closes the fraction `step` of the remaining gap. The clamp keeps a long frame from overshooting:
// at speed 8, a 0.02 s frame closes 0.16 of the gap, and a 0.2 s frame (1.6, clamped to 1) lands
// on the target.
float Ease(float current, float target, float step) {
    return Mathf::Lerp(current, target, std::clamp(step, 0.0f, 1.0f));
}
}  // namespace

// The first match wins, so the order is the priority: water beats air, air beats any stance, and
// prone beats crouched. Sprint is therefore reached only when upright, grounded and moving.
int BodyParameters::StateOf(const BodyMotion& motion) {
    if (motion.swimming) return Swim;
    if (!motion.grounded) return Air;
    if (motion.prone) return motion.moving ? ProneMove : Prone;
    if (motion.crouched) return motion.moving ? CrouchWalk : Crouch;
    if (!motion.moving) return Stand;
    return motion.sprinting ? Sprint : Walk;
}

int BodyParameters::DirectionOf(const BodyMotion& motion) {
    if (motion.swimming && motion.swimUpOrDown) return Forward;
    if (!motion.moving) return NoDir;
    // The larger input decides and a tie goes to forward or back: (0.7, 0.7) gives Forward. If Y
    // is the larger yet inside the dead zone, X is inside it too, and the result is NoDir.
    if (std::fabs(motion.inputY) >= std::fabs(motion.inputX)) {
        if (motion.inputY > kDeadZone) return Forward;
        if (motion.inputY < -kDeadZone) return Backward;
    }
    if (motion.inputX > kDeadZone) return Right;
    if (motion.inputX < -kDeadZone) return Left;
    return NoDir;
}

void BodyParameters::StepProne(const BodyMotion& motion, float now) {
    // The first call only takes over the current stance, so a body that starts out prone plays no
    // transition.
    if (!proneSeen) {
        proneSeen = true;
        wasProne = motion.prone;
    }
    // A change during a running transition restarts the clock in the new direction. Going prone at
    // 10.0 and rising at 10.4 gives GettingUp until 11.4 with the default length of 1.
    if (motion.prone != wasProne) {
        proneTransition = motion.prone ? GoingProne : GettingUp;
        proneChangeTime = now;
        wasProne = motion.prone;
    } else if (now >= proneChangeTime + proneTransitionLength) {
        proneTransition = NoTransition;
    }
}

void BodyParameters::StepWeapon(const BodyWeapon& weapon, float now) {
    if (!weapon.present || weapon.unarmed)
        armsState = Unarmed;
    else if (weapon.melee)
        armsState = Melee;
    else
        armsState = weapon.pistol ? OneHanded : TwoHanded;
    weaponType = weapon.present ? weapon.animType : 0;
    shotgunAnim = weapon.present && weapon.shotgun;
    offhandMeleeBash = weapon.present && weapon.offhandMelee;
    // One trigger per reload, for as long as that kind of weapon takes.
    reloadTrigger = weapon.present && weapon.reloadStartTime > lastReloadStart;
    // Start times are compared, not a flag, so a reload that lasts many frames triggers once. The
    // memory is shared by all weapons: switching to one whose last reload is older than the
    // remembered time triggers nothing.
    if (reloadTrigger) {
        lastReloadStart = weapon.reloadStartTime;
        reloadDurationAmt = weapon.shotgun ? reloadDurationShotgun
                                           : (weapon.pistol ? reloadDurationPistol : reloadDurationRifle);
    }
    // Only the rising edge counts. Having no weapon clears the memory, so a weapon that is pulling
    // when it appears triggers again.
    pullTrigger = weapon.present && weapon.pulling && !wasPulling;
    wasPulling = weapon.present && weapon.pulling;
    fireTrigger = weapon.present && weapon.shootStartTime > lastShot;
    fireReset = false;
    if (fireTrigger) {
        lastShot = weapon.shootStartTime;
        fireSet = true;
    } else if (fireSet && now > lastShot + weapon.fireRate) {
        // A shot at 5.0 with a fire rate of 0.1 sets the trigger once and takes it back on the
        // first step after 5.1. A newer shot takes the branch above instead, so set and reset
        // never fall in the same frame.
        fireReset = true;
        fireSet = false;
    }
}

void BodyParameters::StepIdle(float now) {
    idleTrigger = false;
    // fireSet stays true from a shot until its reset, so firing on the spot also restarts the
    // wait.
    const bool still = moveState == Stand && !fireSet;
    if (!still) {
        stillCounting = false;
        return;
    }
    if (!stillCounting) {
        stillCounting = true;
        stillSince = now;
    } else if (now >= stillSince + idleDelay) {
        idleTrigger = true;
        // Counting starts over after each flourish: standing still from 10 with a delay of 8
        // triggers at about 18 and again at about 26.
        stillSince = now;
    }
}

void BodyParameters::Step(const BodyMotion& motion, const BodyWeapon& weapon, float now, float deltaTime) {
    const float step = deltaTime * inputSmoothingSpeed;
    moveX = Ease(moveX, motion.inputX, step);
    moveY = Ease(moveY, motion.inputY, step);
    strafeAmt = Ease(strafeAmt, std::fabs(motion.inputX), step);
    moveState = StateOf(motion);
    moveDir = DirectionOf(motion);
    float speed = 0.0f;
    if (motion.moving) speed = motion.sprinting ? kSprintSpeed : kWalkSpeed;
    // Comes after the sprint choice so that a low stance overrides it: crouched and sprinting at
    // once still gives 0.5.
    if (motion.moving && (motion.crouched || motion.prone)) speed = kLowSpeed;
    // Rising or diving in water swims forward at walking pace.
    if (motion.swimming && motion.swimUpOrDown) speed = kWalkSpeed;
    forwardSpeed = Ease(forwardSpeed, speed, step);
    swimBlend = Ease(swimBlend, motion.swimming ? 1.0f : 0.0f, step);
    StepProne(motion, now);
    StepWeapon(weapon, now);
    StepIdle(now);
    // The torso layer goes down only when unarmed, not zoomed and past the time after a shot. With
    // the default fireUpTime, an unarmed shot at 20 keeps it raised until 21.
    const float torso =
        armsState == Unarmed && !weapon.zoomed && !(now < lastShot + fireUpTime) ? 0.0f : 1.0f;
    torsoLayerWeight = Ease(torsoLayerWeight, torso, deltaTime * kTorsoSpeed);
}

void BodyParameters::WriteTo(Animator& animator) const {
    const auto setFloat = [&animator](int hash, float value) {
        if (animator.HasParameter(hash)) animator.SetFloat(hash, value);
    };
    const auto setInt = [&animator](int hash, int value) {
        if (animator.HasParameter(hash)) animator.SetInteger(hash, value);
    };
    const auto setBool = [&animator](int hash, bool value) {
        if (animator.HasParameter(hash)) animator.SetBool(hash, value);
    };
    // A false value does not clear a trigger set earlier, which is why the fire trigger needs the
    // explicit reset below.
    const auto trigger = [&animator](int hash, bool value) {
        if (value && animator.HasParameter(hash)) animator.SetTrigger(hash);
    };
    setFloat(kHashForwardSpeed, forwardSpeed);
    setFloat(kHashMoveX, moveX);
    setFloat(kHashMoveY, moveY);
    setFloat(kHashStrafeAmt, strafeAmt);
    setFloat(kHashSwimBlend, swimBlend);
    setInt(kHashMoveState, moveState);
    setInt(kHashMoveDir, moveDir);
    setInt(kHashProneTransition, proneTransition);
    setInt(kHashArmsState, armsState);
    setInt(kHashWeaponType, weaponType);
    setBool(kHashShotgunAnim, shotgunAnim);
    setBool(kHashOffhandMeleeBash, offhandMeleeBash);
    trigger(kHashReload, reloadTrigger);
    trigger(kHashIdle, idleTrigger);
    trigger(kHashPull, pullTrigger);
    trigger(kHashFire, fireTrigger);
    if (fireReset && animator.HasParameter(kHashFire)) animator.ResetTrigger(kHashFire);
    // Layer 1 is the torso layer; a controller with a single layer has no weight to set.
    if (animator.layerCount() > 1) animator.SetLayerWeight(1, torsoLayerWeight);
}
