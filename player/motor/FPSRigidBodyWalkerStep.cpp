// The motor's fixed step: input shaping, sprint and stamina, speed, stances, leaning, gravity, water,
// ladders, ground probes with step climbing and slopes, falling and landing.
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/effects/Footsteps.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponPivot.h"

namespace {
constexpr float kSprintSideThreshold = 0.4f;
constexpr float kPronePitchLimit = 25.0f;
constexpr float kWaterLerpSpeed = 3.0f;
// This ramp and the next are in m/s per second: going from a walk of 4 to a sprint of 9 takes 5 /
// 12, about 0.42 s.
constexpr float kSprintRamp = 12.0f;
constexpr float kWalkRamp = 16.0f;
constexpr float kSwimRise = 3.0f;
constexpr float kSwimSink = 0.2f;
constexpr float kSwimAccel = 4.0f;
constexpr float kDrownInterval = 1.75f;
// Slack below the feet, in metres, within which the body still counts as grounded, so small gaps
// over uneven ground do not start a fall.
constexpr float kGroundSkin = 0.1f;
constexpr float kLandSoundDrop = 2.0f;
constexpr float kJumpLandDelay = 0.1f;
constexpr float kJumpBtnDelay = 0.5f;
constexpr float kLeanSmoothTime = 0.1f;
}  // namespace

namespace {
// The look's pitch in degrees, up positive, once the look carries one.
template <class Look>
float PitchOf(const Look* look) {
    // The member test needs a template: there the branch that does not apply is dropped, so a look
    // class without `rotationY` still compiles and reads as level.
    if constexpr (requires { look->rotationY; })
        return look ? look->rotationY : 0.0f;
    else
        return 0.0f;
}
}  // namespace

// A missing look gives 0, a level view, so crawling is not blocked and ladders climb at their base
// rate.
float FPSRigidBodyWalker::ViewPitch() const {
    return PitchOf(look.get());
}

// The order matters. The ground probe comes first because sprint, speed, lean and falling all read
// `grounded`. Input is shaped before the sprint is decided, so it sees the previous step's
// `sprintActive`. The stance sets the capsule height that the lean probe then uses, and falling
// comes last, comparing this step's ground state with the one before.
void FPSRigidBodyWalker::FixedUpdate() {
    if (Time::timeScale <= 0.0f || !body || !capsule || !player) return;
    // Read once for the whole step. `UpdateSpeed` adds only horizontal changes, so the vertical
    // speed `ApplyVertical` corrects against still holds.
    velocity = body->velocity();
    if ((player->hitPoints < 1.0f || player->restarting) && look) look->SetEnabled(false);
    UpdateGround();
    ShapeInput();
    UpdateSprint();
    UpdateSpeed();
    UpdateStance();
    UpdateLean();
    ApplyVertical();
    UpdateDrowning();
    UpdateFalling();
}

// Casts a sphere slightly narrower than the capsule down from the centre of its lower cap, so
// walls touching the sides are not taken for ground.
void FPSRigidBodyWalker::UpdateGround() {
    const Vector3 p = transform().position();
    const float r = capsule->radius();
    const Vector3 origin(p.x, FeetHeight() + r, p.z);
    RaycastHit hit;
    // The first part makes up for the narrower sphere. With a capsule radius of 0.4 and a probe of
    // 0.36, the reach is 0.04 + 0.1 = 0.14, which ends 0.1 below the feet.
    const float reach = (r - capsuleCheckRadius) + kGroundSkin;
    grounded = Physics::SphereCast(origin, capsuleCheckRadius, Vector3::down, hit, reach, clipMask,
                                   QueryTriggerInteraction::Ignore);
    // In the air the normal falls back to straight up, so it has no horizontal part to act as a
    // slope.
    groundNormal = grounded ? hit.normal : Vector3::up;
    groundSteep = grounded && Vector3::Angle(groundNormal, Vector3::up) > static_cast<float>(slopeLimit);
    if (grounded && footsteps && hit.gameObject()) footsteps->groundTag = hit.gameObject()->tag;
}

void FPSRigidBodyWalker::ShapeInput() {
    float x = input.moveX;
    float y = input.moveY;
    if (Mathf::Abs(x) < input.deadzone) x = 0.0f;
    // Only backward input is cut by the dead zone; a slight forward push passes through.
    if (y < 0.0f && -y < input.deadzone) y = 0.0f;
    if (sprintActive) {
        // While sprinting, sideways input is all or nothing: 0.5 becomes 1 and 0.3 becomes 0.
        x = Mathf::Abs(x) > kSprintSideThreshold ? Mathf::Sign(x) : 0.0f;
        if (forwardSprintOnly) y = 1.0f;
    }
    // Lying down and looking up more than 25 degrees stops the crawl; the smoothing below still
    // lets it fade out.
    if (prone && ViewPitch() > kPronePitchLimit) x = y = 0.0f;
    // Share of the remaining gap closed per step: with a step of 0.02 s it is 0.24 on land and
    // 0.06 in water, where control feels slower.
    const float rate = Mathf::Clamp01(Time::deltaTime * (inWater ? kWaterLerpSpeed : InputLerpSpeed));
    inputXSmoothed = Mathf::Lerp(inputXSmoothed, x, rate);
    inputYSmoothed = Mathf::Lerp(inputYSmoothed, y, rate);
    inputX = inputXSmoothed;
    inputY = inputYSmoothed;
}

// Turns the button into a request by `sprintMode`, grants it if the player's state allows, then
// drains or refills stamina. Stamina is counted in seconds, so 5 means five seconds of sprint.
void FPSRigidBodyWalker::UpdateSprint() {
    const float now = Time::time;
    const float dt = Time::deltaTime;
    const bool held = input.sprintHold;
    if (held && !sprintWasHeld) {
        sprintPressTime = now;
        if (sprintToggled) sprintToggled = false;
    }
    // A short press latches the sprint: with a delay of 0.4, letting go after 0.3 s latches it,
    // after 0.5 s it does not. Hold mode has no latch.
    if (!held && sprintWasHeld && sprintMode != sprintType::hold && now - sprintPressTime < sprintDelay)
        sprintToggled = !sprintToggled && sprintPressTime > -10.0f;
    sprintWasHeld = held;
    // A cancelled sprint stays cancelled until the button is up and no latch is set, so holding on
    // after a reload does not restart it.
    if (!held && !sprintToggled) cancelSprint = false;
    bool request = sprintMode == sprintType::toggle ? sprintToggled : (held || sprintToggled);
    if (sprintMode == sprintType::hold) request = held;
    const bool forward = input.moveY > 0.1f;
    const bool wanted = allowSprinting && request && !cancelSprint && forward && grounded && !crouched &&
                        !prone && !(jumpCancelsSprint && jumping) && !swimming && !climbing &&
                        !input.fireHold && !input.zoomHold && (!limitedSprint || staminaValue > 0.0f);
    if (wanted && sprintActive && input.reloadPress && !sprintReload) {
        cancelSprint = true;
    }
    const bool wasActive = sprintActive;
    sprintActive = wanted && !cancelSprint;
    // Read before this step's drain, so running out of stamina shows in `canRun` one step later.
    canRun = !staminaDepleted;
    if (sprintActive) {
        if (player->zoomed) player->ChangeZoomState(false);
        if (limitedSprint) staminaValue = Mathf::Max(0.0f, staminaValue - dt);
        // Running dry also drops the latch, so a toggled sprint does not resume by itself after
        // the rest. `breathPlayed` keeps the sound to once per exhaustion.
        if (limitedSprint && staminaValue <= 0.0f) {
            staminaDepleted = true;
            sprintActive = false;
            sprintToggled = false;
            if (catchBreathSound && breathfx && !breathPlayed) {
                AudioSource::PlayClipAtPoint(breathfx, eyePosition);
                breathPlayed = true;
            }
        }
    }
    // Must follow the drain, which can end the sprint itself; the rest period is timed from here.
    if (wasActive && !sprintActive) sprintStopTime = now;
    if (sprintActive) return;
    // An emptied reserve stays at zero for `sprintRegenTime`, then refills in one go. A sprint
    // stopped earlier skips this wait and regains one second of stamina per second below.
    if (staminaDepleted && sprintRegenWait) {
        if (now >= sprintStopTime + sprintRegenTime) {
            staminaValue = staminaForSprint;
            staminaDepleted = false;
            breathPlayed = false;
        }
        return;
    }
    staminaValue = Mathf::Min(staminaForSprint, staminaValue + dt);
    if (staminaValue > 0.0f) {
        staminaDepleted = false;
        breathPlayed = false;
    }
}

// Builds a wanted horizontal velocity from the input, the view and the speed factors, then pushes
// the body by the difference from its present velocity.
void FPSRigidBodyWalker::UpdateSpeed() {
    const float dt = Time::deltaTime;
    if (sprintActive)
        speed = Mathf::MoveTowards(speed, sprintSpeed, kSprintRamp * dt);
    else
        speed = Mathf::MoveTowards(speed, (swimming ? swimSpeed : walkSpeed) * moveSpeedMult, kWalkRamp * dt);
    // The factors move by 1 per second, so changes of pace are gradual: dropping to a crouch
    // factor of 0.55 takes 0.45 s. They multiply, so crouching while aiming is slower than either
    // alone.
    zoomSpeedAmt = Mathf::MoveTowards(zoomSpeedAmt, input.zoomHold ? zoomSpeedPercentage : 1.0f, dt);
    crouchSpeedAmt = Mathf::MoveTowards(crouchSpeedAmt, crouched ? crouchSpeedPercentage : 1.0f, dt);
    proneSpeedAmt = Mathf::MoveTowards(proneSpeedAmt, prone ? proneSpeedPercentage : 1.0f, dt);
    speedAmtY = Mathf::MoveTowards(speedAmtY, inputY < -0.1f ? backwardSpeedPercentage : 1.0f, dt);
    const bool strafeOnly = Mathf::Abs(inputX) > 0.1f && Mathf::Abs(inputY) < 0.1f;
    speedAmtX = Mathf::MoveTowards(speedAmtX, strafeOnly ? strafeSpeedPercentage : 1.0f, dt);

    float factor = zoomSpeedAmt * crouchSpeedAmt * proneSpeedAmt * speedAmtY * speedAmtX;
    // Full input on both axes has length 1.41; times 0.707 it is 1 again, so diagonals are no
    // faster.
    if (Mathf::Abs(inputX) > 0.5f && Mathf::Abs(inputY) > 0.5f) factor *= diagonalStrafeAmt;
    // Movement follows the view's heading when the camera rig is there.
    Vector3 forward = cameraRig ? cameraRig->forward() : transform().forward();
    forward.y = 0.0f;
    // A view straight up or down leaves almost no horizontal part to normalize, hence the fixed
    // fallback.
    forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward;
    const Vector3 right(forward.z, 0.0f, -forward.x);
    Vector3 wanted = (right * inputX + forward * inputY) * (speed * factor);
    const bool controlled = grounded || swimming || climbing;
    if (groundSteep && !climbing) {
        // Too steep: no push uphill, so the body slides back down.
        Vector3 uphill(-groundNormal.x, 0.0f, -groundNormal.z);
        // The horizontal part of the normal points downhill, so its negative points uphill. Only
        // that share of the wanted velocity is removed; moving across or down the slope stays
        // possible.
        if (uphill.sqrMagnitude() > 1e-6f) {
            uphill = uphill.normalized();
            const float up = Vector3::Dot(wanted, uphill);
            if (up > 0.0f) wanted -= uphill * up;
        }
    }
    Vector3 change = wanted - Vector3(velocity.x, 0.0f, velocity.z);
    // In the air the limit is 0, so the body keeps its horizontal velocity and cannot be steered.
    // Otherwise each axis changes by at most `maxVelocityChange` per step.
    const float limit = static_cast<float>(maxVelocityChange) * (controlled ? 1.0f : 0.0f);
    change.x = Mathf::Clamp(change.x, -limit, limit);
    change.z = Mathf::Clamp(change.z, -limit, limit);
    change.y = 0.0f;
    if (change.sqrMagnitude() > 0.0f) body->AddForce(change, ForceMode::VelocityChange);
    if (grounded && moving && !groundSteep && wanted.sqrMagnitude() > 0.01f) StepUp(wanted.normalized());
}

// Steps: a riser whose top lies between `stepHeight` (lower ones the capsule's round bottom rolls over)
// and half of `maxStepHeight` above the feet, with room for the body on top, lifts the body onto it.
void FPSRigidBodyWalker::StepUp(const Vector3& direction) {
    const float now = Time::time;
    // Spaces lifts out in time, so a staircase is climbed step by step.
    if (now < lastStepTime + stepDelay) return;
    const float r = capsule->radius();
    const Vector3 p = transform().position();
    const float feet = FeetHeight();
    const float highest = maxStepHeight * 0.5f;
    RaycastHit hit;
    const Vector3 ankle(p.x, feet + 0.05f, p.z);
    if (!Physics::Raycast(ankle, direction, hit, r + 0.25f, clipMask, QueryTriggerInteraction::Ignore))
        return;
    // A surface gentle enough to walk on is a ramp, not a riser, and needs no lift.
    if (Vector3::Angle(hit.normal, Vector3::up) <= static_cast<float>(slopeLimit)) return;
    // Looks down from just behind the riser's face. With `maxStepHeight` 0.8 the ray starts 0.5
    // above the feet and ends at ankle height, 0.05.
    const Vector3 above = hit.point + direction * 0.1f + Vector3::up * (highest + 0.05f);
    RaycastHit top;
    if (!Physics::Raycast(above, Vector3::down, top, highest + 0.05f, clipMask,
                          QueryTriggerInteraction::Ignore))
        return;
    const float rise = top.point.y - feet;
    if (rise < stepHeight || rise > highest) return;
    if (Vector3::Angle(top.normal, Vector3::up) > static_cast<float>(slopeLimit)) return;
    // The extra 2 cm keeps the capsule from starting inside the step's surface.
    const Vector3 lifted = p + Vector3::up * (rise + 0.02f);
    // The feet lie half a standing height below the body's origin in every stance, because
    // `UpdateStance` shifts the capsule's centre as it resizes. The narrower probe radius keeps
    // walls that merely touch the sides from blocking the step.
    const Vector3 bottom(lifted.x, lifted.y - standingCapsuleheight * 0.5f + r + 0.05f, lifted.z);
    const Vector3 head(lifted.x, lifted.y - standingCapsuleheight * 0.5f + CapsuleHeight() - r, lifted.z);
    if (Physics::CheckCapsule(bottom, head, capsuleCheckRadius, clipMask, QueryTriggerInteraction::Ignore))
        return;
    transform().SetPosition(lifted);
    lastStepTime = now;
}

void FPSRigidBodyWalker::UpdateStance() {
    const float dt = Time::deltaTime;
    const bool dead = player->hitPoints < 1.0f;
    midPos = (prone || dead) ? proneCamHeight : crouched ? crouchingCamHeight : standingCamHeight;
    float h = capsule->height();
    if (prone || dead) {
        // Prone and dead bodies take the low height at once: 1.25 / 1.15 is about 1.09.
        h = crouchingCapsuleHeight / 1.15f;
    } else if (crouched) {
        // The rate grows with the height: at 2.0 it is about 7.6 m/s, slowing as the capsule
        // shrinks.
        h = Mathf::MoveTowards(h, crouchingCapsuleHeight, (h / 2.24f + 1.0f) * 4.0f * dt);
    } else {
        const bool third = cameraControl && cameraControl->thirdPersonActive;
        h = Mathf::MoveTowards(h, standingCapsuleheight,
                               (h / 2.24f + 1.0f) * (third ? 2.0f : 0.9f) * 4.0f * dt);
    }
    capsuleHeight = h;
    if (h != capsule->height()) {
        capsule->SetHeight(h);
        // Keeps the feet in place while the height changes: at 1.25 the centre is at -0.375 and
        // the bottom at -0.375 - 0.625 = -1, the same as when standing.
        capsule->SetCenter(Vector3(0.0f, (h - standingCapsuleheight) * 0.5f, 0.0f));
    }
    // Rising out of prone lasts until the body stands at full height again (or stays low, crouched).
    if (wasProne && !prone && !crouched) proneRisen = true;
    // Updated only after the test above, which needs the previous step's stance to notice the end
    // of prone.
    wasProne = prone;
    if (prone || crouched || capsuleHeight >= standingCapsuleheight) proneRisen = false;
    const bool lower = (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) ||
                       (holdingObject && lowerGunForHold);
    // A pull under way (a drawn bow, a grenade held back) is let go once as the gun goes down.
    if (lower && !hideWeaponState)
        if (WeaponBehavior* weapon = player->WeaponBehaviorComponent.get()) weapon->CancelWeaponPull(true);
    hideWeapon = lower;
    hideWeaponState = lower;
}

void FPSRigidBodyWalker::UpdateLean() {
    float target = 0.0f;
    const bool alive = player->hitPoints >= 1.0f;
    // Holding both lean buttons cancels out, as does holding neither; the target then stays 0 and
    // the body straightens.
    if (allowLeaning && alive && !sprintActive && !prone && grounded &&
        (input.leanLeftHold != input.leanRightHold)) {
        const float side = input.leanRightHold ? 1.0f : -1.0f;
        target = side * leanDistance * (crouched ? crouchLeanAmt : standLeanAmt);
        const Vector3 p = transform().position();
        const Vector3 chest(p.x, FeetHeight() + CapsuleHeight() - capsule->radius(), p.z);
        Vector3 right = cameraRig ? cameraRig->right() : transform().right();
        right.y = 0.0f;
        right = right.sqrMagnitude() > 1e-6f ? right.normalized() : Vector3::right;
        RaycastHit hit;
        // Sweeps a sphere at the height of the upper cap towards the lean side. A wall met after
        // 0.3 m shortens a 0.75 m lean to 0.3, keeping its sign.
        if (Physics::SphereCast(chest, 0.8f * capsuleCheckRadius, right * side, hit, Mathf::Abs(target),
                                clipMask, QueryTriggerInteraction::Ignore))
            target = side * hit.distance;
    }
    leanAmt = target;
    leanPos =
        Mathf::SmoothDamp(leanPos, leanAmt, leanVelocity, kLeanSmoothTime, Mathf::Infinity, Time::deltaTime);
    // Follows the target rather than the smoothed position, so the collider switches as soon as a
    // lean starts or ends.
    if (leanCollider) leanCollider->SetEnabled(Mathf::Abs(leanAmt) > 0.1f);
}

// Exactly one mode acts per step: ledge pull, ladder, swimming or gravity. The first three switch
// gravity off, and the last must switch it on again once they end.
void FPSRigidBodyWalker::ApplyVertical() {
    const float dt = Time::deltaTime;
    if (climbing && edgeClimbing) {
        body->SetUseGravity(false);
        const float cap = climbSpeed * 0.5f;
        // Only trims speed above the cap; slower or downward motion is left to the pull itself.
        if (velocity.y > cap)
            body->AddForce(Vector3(0.0f, cap - velocity.y, 0.0f), ForceMode::VelocityChange);
        return;
    }
    if (climbing) {
        body->SetUseGravity(false);
        // The view steers the climb. With `climbSpeed` 4, looking up 48 degrees gives 1.2 m/s,
        // level 0.2, and down 48 degrees -0.8, so pushing forward then descends. Backward input
        // reverses it.
        const float rate =
            Mathf::Clamp(climbSpeed * 0.25f * ViewPitch() / 48.0f + 0.2f, -climbSpeed, climbSpeed);
        const float wanted = inputY > 0.1f ? rate : inputY < -0.1f ? -rate : 0.0f;
        // Replaces the vertical speed in a single step, so without input the player hangs still on
        // the ladder.
        body->AddForce(Vector3(0.0f, wanted - velocity.y, 0.0f), ForceMode::VelocityChange);
        return;
    }
    if (swimming) {
        body->SetUseGravity(false);
        // At the surface without input the target stays 0, so the swimmer floats; under water he
        // sinks slowly. Jump wins over crouch while submerged.
        float target = 0.0f;
        if (input.jumpHold && belowWater)
            target = kSwimRise;
        else if (input.crouchHold)
            target = -kSwimRise;
        else if (belowWater)
            target = -kSwimSink;
        const float vy = Mathf::MoveTowards(velocity.y, target, kSwimAccel * dt);
        body->AddForce(Vector3(0.0f, vy - velocity.y, 0.0f), ForceMode::VelocityChange);
        return;
    }
    body->SetUseGravity(true);
    // This adds gravity once more on top of the built-in pull, for a quicker fall. It is left out
    // while crouched or prone on the ground.
    if (!((crouched || prone) && grounded)) body->AddForce(Physics::gravity * body->mass(), ForceMode::Force);
}

void FPSRigidBodyWalker::UpdateDrowning() {
    const float now = Time::time;
    if (holdingBreath) {
        wasHoldingBreath = true;
        const float under = now - diveStartTime;
        // The warning comes before the harm: with 15 s of breath, `drowning` is set at 10 s and
        // damage starts at 15 s, repeating every 1.75 s.
        if (under >= holdBreathDuration / 1.5f) drowning = true;
        // The small tolerance keeps rounding in the summed times from pushing a hit to the next
        // step.
        if (under >= holdBreathDuration && now >= lastDrownDamage + kDrownInterval - 1e-4f) {
            lastDrownDamage = now;
            if (!player->invulnerable) player->ApplyDamage(drownDamage, nullptr, false, nullptr);
        }
        return;
    }
    // Plays once on coming up, and only if the dive lasted long enough to set `drowning`.
    if (wasHoldingBreath && drowning && gaspfx) AudioSource::PlayClipAtPoint(gaspfx, eyePosition, 0.75f);
    wasHoldingBreath = false;
    drowning = false;
    lastDrownDamage = -10.0f;
}

void FPSRigidBodyWalker::UpdateFalling() {
    const float now = Time::time;
    const float y = transform().position().y;
    if (!grounded || climbing || swimming) {
        // The fall is measured from where the ground was left, not from the top of a jump. On
        // ladders and in water the level is renewed each step, so a drop from there counts from
        // the point of leaving.
        if (wasGrounded || climbing || swimming) {
            fallStartLevel = y;
            airStartTime = now;
        }
        falling = !grounded && !climbing && !swimming && velocity.y < -0.5f;
        fallingDistance = Mathf::Max(0.0f, fallStartLevel - y);
        // In this branch the result is false, so the next step on plain ground counts as a
        // landing, even straight off a ladder.
        wasGrounded = grounded && !climbing && !swimming;
        return;
    }
    if (!wasGrounded) {
        const float drop = fallStartLevel - y;
        fallingDistance = 0.0f;
        falling = false;
        landStartTime = now;
        if (WeaponPivot* pivot = player->WeaponPivotComponent.get()) pivot->PlayLandAnim();
        const bool hard = drop > kLandSoundDrop && !inWater;
        // Just after take-off the probe still reaches the ground; the delay keeps those steps from
        // ending the jump.
        const bool jumpLanding = jumping && now >= jumpTime + kJumpLandDelay;
        if (footsteps) landfx = footsteps->LandingClip(landfx);
        if ((hard || (jumpLanding && !inWater)) && landfx) AudioSource::PlayClipAtPoint(landfx, eyePosition);
        if (jumpLanding) {
            jumping = false;
            Invoke("EnableJumpBtn", kJumpBtnDelay);
        }
        // The whole drop is passed on, not just the part over the threshold. Water cancels the
        // damage.
        if (drop > fallDamageThreshold && !inWater) CalculateFallingDamage(drop);
    }
    // Ends a jump that never left the probe's reach, such as one under a low ceiling, which has no
    // landing above. A normal landing has already cleared `jumping`, so the button is not
    // scheduled twice.
    if (jumping && now >= jumpTime + kJumpLandDelay) {
        jumping = false;
        Invoke("EnableJumpBtn", kJumpBtnDelay);
    }
    // Follows the ground on every grounded step, so a long walk downhill does not add up to a
    // fall.
    fallStartLevel = y;
    wasGrounded = true;
}
