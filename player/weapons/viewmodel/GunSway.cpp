/*
 * Turns the lag between the view and a smoothed copy of it into weapon sway. Each unpaused frame
 * first picks the swing limit, swing speed and roll speed for sprinting, walking or aiming, then
 * uses them to offset the sights and rotate this transform. The smoothed angles and their
 * velocities carry over from frame to frame, so the result depends on earlier frames as well as
 * the present view.
 */
#include "player/weapons/viewmodel/GunSway.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/WeaponBehavior.h"

namespace {

// Sprint and walk bob angles grow and shrink at this rate (degrees per second), up to these bounds.
constexpr float kBobAngleRate = 60.0f;
constexpr float kSprintBobYaw = 12.0f;
constexpr float kSprintBobRoll = 15.0f;
// Negative, so the walk's yaw is a lower bound reached by counting down, while the sprint's is an
// upper bound reached by counting up.
constexpr float kWalkBobYaw = -16.0f;
constexpr float kWalkBobRoll = 15.0f;
// Swing sizes and rates per unit of the weapon's sway: sprinting, walking, aiming.
constexpr float kSprintSwing = 0.02f;
constexpr float kSprintSwingSpeed = 0.000025f;
constexpr float kWalkSwing = 0.035f;
constexpr float kWalkSwingSpeed = 0.00015f;
constexpr float kWalkRoll = 0.025f;
constexpr float kZoomSwing = 0.025f;
constexpr float kZoomSwingSpeed = 0.0001f;
constexpr float kZoomRoll = 0.075f;
// The weapon's roll follows the rig's roll at most this fast (degrees per second).
constexpr float kRollFollow = 0.0625f;
// After a forced placement of the view the swing waits this long (seconds of unscaled time).
constexpr float kPlacementWait = 0.2f;
// With the view frozen the swing follows the look input itself.
constexpr float kDeadZoneSwing = 0.002f;
// Roll and pitch into turns: gain and catch-up.
constexpr float kTurnRollGain = -3.0f;
constexpr float kTurnRollCatchUp = 5.0f;
constexpr float kSlowAngleTime = 0.075f;
constexpr float kLeanRoll = 10.0f;

}  // namespace

void GunSway::Start() {
    myTransform = &transform();
    if (!FPSPlayerComponent) FPSPlayerComponent = FindObjectOfType<FPSPlayer>();
}

// Fills only the references that are still empty, so it can run every frame until the player's
// parts exist. The input is not required for success, which is why UpdateSwing checks it for null.
// The weapon is not kept here but read from the player each time.
bool GunSway::FindRig() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return false;
    if (!playerObj) playerObj = &player->gameObject();
    if (!FPSWalkerComponent) FPSWalkerComponent = player->FPSWalkerComponent;
    if (!IronsightsComponent) IronsightsComponent = player->IronsightsComponent;
    if (!InputComponent) InputComponent = player->InputComponent;
    if (!MouseLookComponent) MouseLookComponent = player->MouseLookComponent;
    if (!cameraObj && player->mainCamTransform) cameraObj = &player->mainCamTransform->gameObject();
    if (!cameraRig && MouseLookComponent) cameraRig = &MouseLookComponent->transform();
    return FPSWalkerComponent && IronsightsComponent && MouseLookComponent && cameraObj && cameraRig &&
           player->WeaponBehaviorComponent;
}

void GunSway::Update() {
    const float dt = Time::deltaTime;
    // UpdateSwing divides by dt, so a frame of no length must not get through.
    if (Time::timeScale <= 0.0f || dt <= 0.0f || !FindRig()) return;
    UpdateSwingNumbers(dt);
    UpdateSwing(dt);
}

void GunSway::UpdateSwingNumbers(float dt) {
    const FPSPlayer& player = *FPSPlayerComponent;
    const WeaponBehavior& weapon = *player.WeaponBehaviorComponent;
    const WeaponViewNumbers& view = weapon.viewNumbers;
    swayVal = player.zoomed ? swayAmount * 0.5f : swayAmount;
    const float step = kBobAngleRate * dt;
    // The sprint's numbers while running, the walk's otherwise.
    if (FPSWalkerComponent->sprintActive) {
        // The bound is tested before the step is added, so the angle can end up to one step past
        // it. At dt 0.02 a step is 1.2 degrees: 11.6 is still under 12 and becomes 12.8, where it
        // stays.
        if (gunBobYaw < kSprintBobYaw * sprintBobYawAmount) gunBobYaw += step;
        if (gunBobRoll < kSprintBobRoll * sprintBobRollAmount) gunBobRoll += step;
        swingAmt = swayVal * kSprintSwing * view.swayAmountUnzoomed;
        swingSpeed = swayVal * kSprintSwingSpeed * view.swayAmountUnzoomed;
        // With no roll speed the turn roll and pitch ease back to zero during a sprint.
        rollSpeed = 0.0f;
        return;
    }
    if (gunBobYaw > kWalkBobYaw * walkBobYawAmount) gunBobYaw -= step;
    if (gunBobRoll > kWalkBobRoll * walkBobRollAmount) gunBobRoll -= step;
    const bool reloading = IronsightsComponent->reloading;
    // A reload or a weapon with a melee swing delay uses the walking factors even when zoomed, but
    // swayVal stays halved: with all sway settings at 1, swingAmt is 0.5 * 0.035 = 0.0175.
    if (!player.zoomed || reloading || weapon.meleeSwingDelay != 0.0f) {
        swingAmt = swayVal * kWalkSwing * view.swayAmountUnzoomed;
        swingSpeed = swayVal * kWalkSwingSpeed * view.swayAmountUnzoomed;
        rollSpeed = kWalkRoll * view.swayAmountUnzoomed * rollSwayAmount;
    } else {
        swingAmt = swayVal * kZoomSwing * view.swayAmountZoomed;
        swingSpeed = swayVal * kZoomSwingSpeed * view.swayAmountZoomed;
        rollSpeed = kZoomRoll * view.swayAmountZoomed * rollSwayAmount;
    }
}

void GunSway::UpdateSwing(float dt) {
    const FPSPlayer& player = *FPSPlayerComponent;
    const Transform& rig = *cameraRig;
    // Only the yaw is taken from here. A player detached from the root uses the rig's world yaw,
    // otherwise the local one; the pitch below is local in both cases.
    const Vector3 rigAngles = player.detachFromRoot ? rig.eulerAngles() : rig.localEulerAngles();
    zAxis1 = cameraObj->transform().eulerAngles().z;
    zAxis2 = rig.eulerAngles().z;
    targetRotation = Vector3(rig.localEulerAngles().x, rigAngles.y,
                             Mathf::MoveTowardsAngle(zAxis1, zAxis2, kRollFollow * dt));

    // Time::time runs on scaled time, so the wait is scaled to match: at half speed 0.1 scaled
    // seconds pass in 0.2 real ones. Until it is over the sights keep their last offsets, while
    // the smoothing below goes on catching up.
    if (Time::time - MouseLookComponent->playerMovedTime > kPlacementWait * Time::timeScale) {
        if (!dzAiming) {
            const float perSecond = swingSpeed / dt;
            // The lag is measured before targetRotation2 moves on for this frame. DeltaAngle takes
            // the short way round, so 350 to 10 degrees counts as 20. Walking with all sway
            // settings at 1 and dt 0.02, perSecond is 0.0075: a lag of 2 degrees raises by 0.015,
            // while 6 degrees gives 0.045 and is clamped to 0.035.
            localRaise = perSecond * Mathf::DeltaAngle(targetRotation2.x, targetRotation.x);
            localSide = -perSecond * Mathf::DeltaAngle(targetRotation2.y, targetRotation.y);
        } else {
            const InputControl* input = InputComponent.get();
            localSide = input ? -kDeadZoneSwing * input->lookX : 0.0f;
            localRaise = input ? -kDeadZoneSwing * input->lookY : 0.0f;
        }
        Ironsights& sights = *IronsightsComponent;
        sights.side = Mathf::Clamp(localSide, -swingAmt, swingAmt);
        sights.raise = Mathf::Clamp(localRaise, -swingAmt, swingAmt);
    }

    // Capped at 1 so that a frame longer than 0.2 seconds lands on the target instead of
    // overshooting it.
    const float catchUp = Mathf::Min(kTurnRollCatchUp * dt, 1.0f);
    // A yaw lag of 10 degrees at a rollSpeed of 0.025 aims for -3 * 0.025 * 10 = -0.75 degrees of
    // roll.
    localRoll = Mathf::Lerp(
        localRoll, kTurnRollGain * rollSpeed * Mathf::DeltaAngle(targetRotationRoll, targetRotation.y),
        catchUp);
    localPitch = Mathf::Lerp(
        localPitch, kTurnRollGain * rollSpeed * Mathf::DeltaAngle(targetRotationPitch, targetRotation.x),
        catchUp);

    // dampSpeed is the smoothing time, so a larger value makes the copy lag further behind and the
    // swing grow.
    targetRotation2.x = Mathf::SmoothDampAngle(targetRotation2.x, targetRotation.x, angleVelocity.x,
                                               dampSpeed, Mathf::Infinity, dt);
    targetRotation2.y = Mathf::SmoothDampAngle(targetRotation2.y, targetRotation.y, angleVelocity.y,
                                               dampSpeed, Mathf::Infinity, dt);
    // Despite its name this follows the yaw. It and the pitch follower have their own fixed
    // smoothing time, so changing dampSpeed leaves the turn roll and pitch alone.
    targetRotationRoll = Mathf::SmoothDampAngle(targetRotationRoll, targetRotation.y, rollVelocity,
                                                kSlowAngleTime, Mathf::Infinity, dt);
    targetRotationPitch = Mathf::SmoothDampAngle(targetRotationPitch, targetRotation.x, pitchVelocity,
                                                 kSlowAngleTime, Mathf::Infinity, dt);
    const WeaponBehavior& weapon = *player.WeaponBehaviorComponent;
    // Eases toward the weapon's kick while it is shooting and back to zero afterwards.
    zDamp = Mathf::SmoothDamp(zDamp, weapon.shooting ? weapon.randZkick : 0.0f, zDampVel, kSlowAngleTime,
                              Mathf::Infinity, dt);

    // The root rides under the camera, which already turns with the view: it adds only its own lag,
    // the roll toward the rig's, the firing kick and the lean.
    tempEulerAngles = Vector3(localPitch, 0.0f,
                              zDamp + localRoll + Mathf::DeltaAngle(zAxis1, targetRotation.z) -
                                  kLeanRoll * FPSWalkerComponent->leanPos);
    // Replaces the whole local rotation, so a turn given to this transform elsewhere lasts only
    // until the next unpaused update.
    myTransform->SetLocalEulerAngles(tempEulerAngles);
}
