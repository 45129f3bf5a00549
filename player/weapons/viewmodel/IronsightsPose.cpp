/*
 * Works out, on each running frame, the targets that the rest of Ironsights eases toward: nextPos,
 * nextFov, the damp times and the bob scales. UpdateStateTargets settles zoomedNow and sprintNow,
 * then the standing or moving step fills shared offsets such as horizontalGunPosAmt, sideMove and
 * bobMove, and the zoomed or unzoomed step adds them up into nextPos. Update smooths before it
 * calls these methods, so a new target is first eased toward on the next frame. UpdateJumpOffset
 * runs after the sum, which makes jumpmove enter nextPos one frame later still. The rig references
 * are used here without checks, so FindRig must have succeeded first.
 */
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

// Where the weapon wants to be, by state: standing, walking, sprinting, aiming; the jump offset and the
// bob scales of the gait.
namespace {

// Sideways and height offsets ease at these rates (metres per second).
constexpr float kOffsetRate = 16.0f;
// Used only while standing. A leftover sprint offset of 0.1 m takes 0.4 s to fade at this rate,
// where kOffsetRate would clear it within a single frame at 60 frames per second.
constexpr float kSprintOffsetReturn = 0.25f;
constexpr float kRunUpRate = 0.25f;
constexpr float kRunUpMax = 1.4f;
// Below this share of the standing eye height the player counts as low (crouched, under a ledge).
constexpr float kLowStance = 0.85f;
// The breathing sway: rates (radians per second) and sizes on land, under water and aiming.
constexpr float kIdleRateX = 1.25f;
constexpr float kIdleRateY = 1.5f;
constexpr float kIdleSway = 0.0012f;
constexpr float kSwimIdleSway = 0.003f;
constexpr float kZoomIdleSway = 0.0005f;
// A fall this long rules the sprint pose out.
constexpr float kSprintFallLimit = 0.75f;
// The weapon dips while a sprint is refused.
constexpr float kRefusedSprintDip = -0.01f;
// Zoomed: the lean is divided down, the swing is held back, the smoothing is quicker.
constexpr float kLeanShare = 1.0f / 60.0f;
constexpr float kZoomSwingShare = 1.0f / 1.5f;
constexpr float kZoomFovSmooth = 0.09f;
constexpr float kZoomHeightSmooth = 0.09f;
constexpr float kZoomDepthSmooth = 0.15f;
constexpr float kUnzoomFovSmooth = 0.18f;
constexpr float kUnzoomHeightSmooth = 0.18f;
constexpr float kSwitchHeightSmooth = 0.2f;
constexpr float kUnzoomDepthSmooth = 0.1f;
// Metres of sideways lag per unit of strafe input and of the weapon's strafe number.
constexpr float kStrafeScale = 0.01f;
// Jump offsets: rising, the landing bounce (and how long it lasts), a long fall.
constexpr float kJumpOffset = -0.01f;
constexpr float kLandOffset = 0.015f;
constexpr float kLandTime = 0.175f;
constexpr float kFallOffset = -0.025f;
constexpr float kLongFall = 1.25f;
// Bob scales ease at these rates per second of smoothed frame time; the movement input more slowly.
constexpr float kCameraBobRate = 16.0f;
constexpr float kWeaponBobRate = 24.0f;
constexpr float kMoveInputRate = 3.5f;
constexpr float kMinSwimBobSpeed = 0.01f;

// Each component moves by up to step on its own, so the parts may arrive at different times. From
// (0, 0) toward (3, 4) with step 1 the result is (1, 1).
Vector2 MoveTowards(Vector2 from, Vector2 to, float step) {
    return Vector2(Mathf::MoveTowards(from.x, to.x, step), Mathf::MoveTowards(from.y, to.y, step));
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float step) {
    return Vector3(Mathf::MoveTowards(from.x, to.x, step), Mathf::MoveTowards(from.y, to.y, step),
                   Mathf::MoveTowards(from.z, to.z, step));
}

}  // namespace

// The player's zoom flag alone is not enough: an unarmed weapon or one in its last reload is posed
// as unzoomed even while the flag is set.
bool Ironsights::Zoomed() const {
    const WeaponBehavior& weapon = *WeaponBehaviorComponent;
    return FPSPlayerComponent->zoomed && !weapon.unarmed && !weapon.lastReload;
}

// Reads zoomedNow, so that must already hold this frame's value. There are two ways in: an upright
// sprint at full standing eye height, or moving while prone, which counts with or without
// sprintActive as long as no reload runs. The caller adds the condition that the player moves.
bool Ironsights::SprintState() const {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    if (walker.fallingDistance >= kSprintFallLimit || zoomedNow || walker.jumping) return false;
    const bool proneRisen = !walker.prone;
    const bool upright = walker.sprintActive && !walker.crouched && !walker.cancelSprint &&
                         walker.midPos >= walker.standingCamHeight && proneRisen;
    const bool crawling =
        !reloading && !walker.crouched && !proneRisen && (walker.prone || walker.sprintActive);
    return upright || crawling;
}

void Ironsights::UpdateStateTargets(float dt) {
    zoomedNow = Zoomed();
    sprintNow = FPSWalker->moving && SprintState();
    if (FPSWalker->moving)
        UpdateMovingTargets(dt);
    else
        UpdateStandingTargets(dt);
    // This step comes last because it sums the offsets chosen above and, when zoomed, replaces the
    // field of view they set.
    if (zoomedNow)
        UpdateZoomedTarget(dt);
    else
        UpdateUnzoomedTarget();
}

void Ironsights::UpdateStandingTargets(float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponViewNumbers& view = WeaponBehaviorComponent->viewNumbers;
    PlayIdleAnim();
    nextFov = defaultFov;
    horizontalGunPosAmt = view.unzoomPosition.x;
    // The remainder is not added to the pose while standing; it only fades, so that walking off
    // again starts from what is left of it.
    sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, 0.0f, kSprintOffsetReturn * dt);
    // The height test also catches a player who is lowered without the crouched flag: with a
    // standing height of 1.0, a midPos of 0.84 counts as low.
    const bool low = walker.crouched || walker.midPos < kLowStance * walker.standingCamHeight;
    if (!reloading && low && !zoomedNow) {
        bobMove = view.crouchYPosition;
        sideMove = view.crouchXPosition;
    } else {
        bobMove = 0.0f;
        sideMove = 0.0f;
    }
    // Later cases win, so aiming overrides swimming. A weapon with a nonzero meleeSwingDelay keeps
    // its land or water sway even when zoomed.
    float sway = kIdleSway * view.idleSwayAmt;
    if (walker.swimming) sway = kSwimIdleSway * view.swimIdleSwayAmt;
    if (zoomedNow && WeaponBehaviorComponent->meleeSwingDelay == 0.0f)
        sway = kZoomIdleSway * view.zoomIdleSwayAmt;
    // The two rates differ, so the weapon traces a slow loop instead of a straight line: five
    // sideways swings and six vertical ones fit in about 25 s before the path repeats.
    idleX = Mathf::Sin(kIdleRateX * Time::time) * sway;
    idleY = Mathf::Sin(kIdleRateY * Time::time) * sway;
}

void Ironsights::UpdateMovingTargets(float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponViewNumbers& view = WeaponBehaviorComponent->viewNumbers;
    // The breathing sway belongs to standing; the position smoothing hides its sudden end.
    idleX = 0.0f;
    idleY = 0.0f;
    if (!sprintNow) {
        if (walker.grounded)
            PlayWalkingAnim();
        else
            PlayIdleAnim();
        // Walking after a sprint brings the weapon and the view back from the sprint pose.
        nextFov = defaultFov;
        gunRunUp = 1.0f;
        sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, 0.0f, kOffsetRate * dt);
        horizontalGunPosAmt = view.unzoomPosition.x + sprintXPositionAmt;
        sideMove = 0.0f;
        bobMove = walker.crouched ? view.crouchWalkYPosition : view.walkYPosition;
        return;
    }
    // A reload keeps the sprint animation only if the walker allows sprintReload, and even then
    // the weapon drops the sprint offsets so the reload plays near the normal pose.
    if (!walker.cancelSprint && (!reloading || walker.sprintReload)) {
        if (walker.grounded)
            PlaySprintingAnim();
        else
            PlayIdleAnim();
        // With forwardSprintOnly, strafing or backing up does not widen the view.
        const bool noForward = walker.forwardSprintOnly && walker.inputY <= 0.0f;
        nextFov = walker.prone || noForward ? defaultFov : sprintFov;
        if (!reloading) {
            // The sprint pose's x is an offset from the unzoomed one, so only the offset is eased
            // and the base is added afterwards.
            sprintXPositionAmt =
                Mathf::MoveTowards(sprintXPositionAmt, view.sprintPosition.x, kOffsetRate * dt);
            horizontalGunPosAmt = sprintXPositionAmt + view.unzoomPosition.x;
            // From 1.0 the run-up takes 1.6 s to reach 1.4. The test precedes the addition, so the
            // last step may end slightly above the maximum.
            if (gunRunUp < kRunUpMax) gunRunUp += kRunUpRate * dt;
            sideMove = 0.0f;
            bobMove = gunup + view.sprintPosition.y;
        } else {
            gunRunUp = 1.0f;
            bobMove = 0.0f;
            sideMove = 0.0f;
            sprintXPositionAmt = Mathf::MoveTowards(sprintXPositionAmt, 0.0f, kOffsetRate * dt);
        }
        return;
    }
    // Reached by crawling with cancelSprint set, or by an upright sprint during a reload without
    // sprintReload. The sideways offsets keep their last values here.
    gunRunUp = 1.0f;
    nextFov = defaultFov;
    bobMove = kRefusedSprintDip;
    if (!walker.prone) switchMove = 0.0f;
}

void Ironsights::UpdateZoomedTarget(float dt) {
    const WeaponBehavior& weapon = *WeaponBehaviorComponent;
    const WeaponViewNumbers& view = weapon.viewNumbers;
    // While zoomed this step owns strafeSideAmt and UpdateBob leaves it alone, so the two never
    // pull it toward different targets in one frame.
    strafeSideAmt =
        Mathf::MoveTowards(strafeSideAmt, reloading ? 0.0f : view.strafeSideZoom, kOffsetRate * dt);
    if (dzAiming) {
        // Free aim keeps the weapon at the unzoomed pose, since the pivot does the aiming. With
        // zoomedNow set, the call writes only nextPos and leaves sensitivity, smoothing and sounds
        // to this method.
        UpdateUnzoomedTarget();
        nextFov = weapon.zoomFOVDz;
    } else {
        const Vector3& pose = weapon.rig.canBackstab ? view.backstabPosition : view.zoomPosition;
        // The weapon trails the strafe: input 1 with an amount of 2 shifts it by -0.02 m.
        const float strafe = -FPSWalker->inputX * strafeSideAmt * kStrafeScale;
        nextPos = Vector3(
            idleX + pose.x + side * kZoomSwingShare + strafe,
            idleY + pose.y + raise * kZoomSwingShare + bobMove + switchMove + climbMove + jumpAmt + jumpmove,
            pose.z);
        // A zoomFOVTp of zero or less means the weapon has no separate third-person zoom.
        const bool thirdPerson = CameraControlComponent->thirdPersonActive;
        nextFov = weapon.zoomFOVTp > 0.0f && thirdPerson ? weapon.zoomFOVTp : weapon.zoomFOV;
    }
    FovSmoothSpeed = kZoomFovSmooth;
    // Update moves the height smoothing toward this value by one unit per second, so going from
    // 0.18 to 0.09 itself takes 0.09 s.
    yDampSpeed = kZoomHeightSmooth;
    zDampSpeed = kZoomDepthSmooth;
    ApplySensitivity(!weapon.zoomIsBlock);
    // zoomSfxState is true while the raising sound is still due. Weapons that skip it here leave
    // the flag set, and so do not cause a lowering sound afterwards.
    if (zoomSfxState && weapon.meleeSwingDelay == 0.0f && !weapon.unarmed) {
        PlaySights(sightsUpSnd);
        zoomSfxState = false;
    }
}

void Ironsights::UpdateUnzoomedTarget() {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponViewNumbers& view = WeaponBehaviorComponent->viewNumbers;
    // Skipped when the zoomed step borrows this pose for free aim.
    if (!zoomedNow) {
        ApplySensitivity(false);
        FovSmoothSpeed = kUnzoomFovSmooth;
        yDampSpeed = PlayerWeaponsComponent->switching ? kSwitchHeightSmooth : kUnzoomHeightSmooth;
        zDampSpeed = kUnzoomDepthSmooth;
        if (!zoomSfxState) {
            PlaySights(sightsDownSnd);
            zoomSfxState = true;
        }
    }
    const float strafe = -walker.inputX * strafeSideAmt * kStrafeScale;
    // The lean is in larger units than the pose: a leanAmt of 6 moves the weapon 0.1 m sideways.
    nextPos =
        Vector3(walker.leanAmt * kLeanShare + horizontalGunPosAmt + sideMove + idleX + side + strafe,
                view.unzoomPosition.y + idleY + raise + jumpmove + jumpAmt + switchMove + climbMove + bobMove,
                view.unzoomPosition.z);
}

// Writes the look only when the state changes, so it does not overwrite sensitivityAmt every
// frame. A sensitivity of 4 and a zoomSensitivity of 0.5 give 2 while aimed.
void Ironsights::ApplySensitivity(bool aimed) {
    if (aimed == zoomSensitivityApplied) return;
    zoomSensitivityApplied = aimed;
    SmoothMouseLook& look = *SmoothMouseLookComponent;
    look.sensitivityAmt =
        aimed ? look.sensitivity * WeaponBehaviorComponent->zoomSensitivity : look.sensitivity;
}

// Jumping is tested first, so a new jump within 0.175 s of landing cuts the bounce short. Falls up
// to kLongFall leave the weapon level.
void Ironsights::UpdateJumpOffset() {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    if (walker.jumping)
        jumpmove = kJumpOffset;
    else if (walker.grounded && Time::time - walker.landStartTime < kLandTime)
        jumpmove = kLandOffset;
    else if (!walker.grounded && walker.fallingDistance > kLongFall)
        jumpmove = kFallOffset;
    else
        jumpmove = 0.0f;
}

void Ironsights::UpdateBob(float dt) {
    const FPSRigidBodyWalker& walker = *FPSWalker;
    const WeaponViewNumbers& view = WeaponBehaviorComponent->viewNumbers;
    const float sdt = Time::smoothDeltaTime;
    // The floor keeps the division of the weapon's angles below away from zero. A factor of 0.5
    // halves the animator's speed and doubles those angles.
    swimBobSpeedAmt = walker.swimming ? Mathf::Max(swimBobSpeedFactor, kMinSwimBobSpeed) : 1.0f;

    const BobSet* set = &walkBob;
    Vector3 weaponPosition = view.walkBobPosition;
    Vector3 weaponAngles = view.walkBobAngles;
    float speed = walkBob.speed;
    float strafeTarget = view.strafeSideUnzoom;
    // The order matters: a crawling player also has sprintNow set, and gets the prone bob because
    // prone is tested before sprint.
    if (zoomedNow) {
        set = &zoomBob;
        weaponPosition = view.zoomBobPosition;
        weaponAngles = view.zoomBobAngles;
        speed = walker.crouched ? zoomBobSpeedCrouch : zoomBob.speed;
        strafeTarget = view.strafeSideZoom;
    } else if (walker.prone) {
        set = &proneBob;
        weaponPosition = view.proneBobPosition;
        weaponAngles = view.proneBobAngles;
        speed = proneBob.speed;
    } else if (walker.crouched) {
        set = &crouchBob;
        weaponPosition = view.crouchBobPosition;
        weaponAngles = view.crouchBobAngles;
        speed = crouchBob.speed;
    } else if (sprintNow) {
        set = &sprintBob;
        weaponPosition = view.sprintBobPosition;
        weaponAngles = view.sprintBobAngles;
        speed = sprintBob.speed;
        strafeTarget = view.strafeSideSprint;
    }
    Vector2 cameraPosition = set->position;
    Vector3 cameraAngles = set->angles;
    // Only the camera's bob is scaled for swimming; the weapon's position scale stays that of the
    // gait.
    if (walker.swimming) {
        cameraPosition = cameraPosition * swimBobAmt;
        cameraAngles = cameraAngles * swimBobAmt;
    }
    camPositionBobAmt = MoveTowards(camPositionBobAmt, cameraPosition, kCameraBobRate * sdt);
    camAngleBobAmt = MoveTowards(camAngleBobAmt, cameraAngles, kCameraBobRate * sdt);
    weapPositionBobAmt = MoveTowards(weapPositionBobAmt, weaponPosition, kWeaponBobRate * sdt);
    weapAngleBobAmt = MoveTowards(weapAngleBobAmt, weaponAngles / swimBobSpeedAmt, kWeaponBobRate * sdt);

    const InputControl* input = InputComponent.get();
    const float deadzone = input ? input->deadzone : 0.0f;
    // The larger axis counts, not the length, so 0.7 on both axes gives 0.7. Adding the dead zone
    // lets an input of 0.8 with a dead zone of 0.2 reach full speed.
    moveInputSpeed =
        walker.moving
            ? Mathf::Clamp01(Mathf::Max(Mathf::Abs(walker.inputX), Mathf::Abs(walker.inputY)) + deadzone)
            : 0.0f;
    moveInputAmt = Mathf::MoveTowards(moveInputAmt, moveInputSpeed, kMoveInputRate * dt);
    // Standing still brings moveInputAmt to 0 within about 0.29 s, and the animator's target speed
    // with it.
    if (Animator* animator = CamAndWeapAnimator.get())
        animator->speed =
            Mathf::MoveTowards(animator->speed, speed * swimBobSpeedAmt * moveInputAmt, kCameraBobRate * sdt);
    if (!zoomedNow) strafeSideAmt = Mathf::MoveTowards(strafeSideAmt, strafeTarget, kOffsetRate * dt);
}
