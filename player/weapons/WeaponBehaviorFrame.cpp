// The weapon's frame: the game's own layer first, then the weapon's state (model, pose gate, fire modes,
// sprint pose), the trigger, and the gun's angles and light.
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponBehaviorPose.h"

namespace {
// While the fire button is up the audio clock is sampled this often, to notice a clock standing still.
constexpr float kClockSampleInterval = 2.0f;
// `bulletsJustFired` counts a run of shots; this long past the fire rate the run is over.
constexpr float kShotRunGap = 0.2f;
// The model's scale while the view is behind the player (it must not block the third-person camera).
constexpr float kThirdPersonMeshScale = 0.001f;
constexpr float kThirdPersonReadyShare = 0.2f;
// The weapon looks at the point this far along its parent's aim.
constexpr float kWeaponLookDistance = 20.0f;
// The view model's drop while the gun is lowered for a climb: melee weapons, guns.
constexpr float kClimbDropMelee = -1.4f;
constexpr float kClimbDropGun = -0.4f;
// The fire-mode button waits for the weapon's own animation to settle this far.
constexpr float kSettledAnimation = 0.65f;
// Muzzle-flash fade by fire mode: faster modes fade the flash sooner; multi-pellet guns always fade fast.
constexpr float kFlashReductionFast = 6.5f;
constexpr float kFlashReductionSlow = 3.5f;
constexpr float kFlashReductionPellets = 2.0f;
}  // namespace

void WeaponBehavior::Update() {
    if (!fpsPlayer) FindRig();
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::COVERSTRIKE && isAutoFire)
        UpdateCoverAutoFire();
    else
        UpdateAimRay();
    if (mode == LevelSelectionNew::ASSAULT && isAutoFire) UpdateAimAssist();
    RefreshRig();
    if (Time::timeScale > 0.0f && Time::deltaTime > 0.0f) UpdateKitLayer();
    UpdateTriggerLayer();
    UpdateGunAngles();
    UpdateLight();
}

bool WeaponBehavior::Switching() const {
    return fpsPlayer && fpsPlayer->PlayerWeaponsComponent && fpsPlayer->PlayerWeaponsComponent->switching;
}

bool WeaponBehavior::ReadyTimePassed() const {
    return Time::time > startTime + readyTimeAmt;
}

bool WeaponBehavior::WeaponHidden() const {
    // A thrown weapon with nothing left to throw is put away.
    return rig.hideWeapon || (!doReload && !nonReloadWeapon && ammo < 1);
}

void WeaponBehavior::UpdateKitLayer() {
    const float now = Time::time;
    horizontal = rig.inputX;
    vertical = rig.inputY;
    if (mainCamTransform && transform().parent()) {
        const Vector3 cameraPosition = mainCamTransform->position();
        const Vector3 toPoint =
            cameraPosition + transform().parent()->forward() * kWeaponLookDistance - cameraPosition;
        weaponLookDirection = toPoint.sqrMagnitude() > 1e-10f ? toPoint.normalized() : Vector3::zero;
    }
    UpdateWeaponModel();
    if (!doReload && !nonReloadWeapon && ammo < 1) {
        // Nothing left to throw: the weapon is put away.
        rig.hideWeapon = true;
        if (FPSRigidBodyWalker* walker = fpsPlayer ? fpsPlayer->FPSWalkerComponent.get() : nullptr)
            walker->hideWeapon = true;
    }
    if (shotOrigin)
        shotOriginPosition = shotOrigin->position();
    else if (muzzleFlashTransform)
        shotOriginPosition =
            muzzleFlashTransform->position() - muzzleFlashTransform->forward() * shotOriginDist;
    UpdateAmmoLabels();
    if (unarmed) return;
    const bool alive = fpsPlayer && fpsPlayer->hitPoints >= 1.0f;
    if (alive) {
        lastReload = now < reloadLastStartTime + reloadLastTime;
        if (doReload && !meleeActive) {
            UpdateReloadCancel();
            UpdateAutomaticReload();
        }
    }
    UpdatePoseGate();
    UpdateEmptyClick();
    if (!rig.fireHold && now >= oldTimeSampledAt + kClockSampleInterval) {
        oldTime = AudioSettings::dspTime();
        oldTimeSampledAt = now;
    }
    UpdateFireModeButton();
    if (bulletsJustFired > 0 && now > shootStartTime + fireRate + kShotRunGap) bulletsJustFired = 0;
    UpdateSprintAnimation();
}

void WeaponBehavior::UpdateWeaponModel() {
    Transform* model = weaponMesh ? &weaponMesh->transform() : nullptr;
    if (ThirdPerson()) {
        if (!thirdpersonState) {
            if (model) model->SetLocalScale(Vector3::one * kThirdPersonMeshScale);
            readyTimeAmt = readyTime * kThirdPersonReadyShare;
            thirdpersonState = true;
        }
    } else if (thirdpersonState) {
        if (model) model->SetLocalScale(initialWeaponMeshScale);
        thirdpersonState = false;
    }
}

void WeaponBehavior::UpdatePoseGate() {
    const bool hidden = WeaponHidden();
    Ironsights* sights = fpsPlayer ? fpsPlayer->IronsightsComponent.get() : nullptr;
    if (hidden) {
        CancelWeaponPull(false);
        hideAnimState = true;
        if (PlayerWeapons* weapons = fpsPlayer ? fpsPlayer->PlayerWeaponsComponent.get() : nullptr)
            weapons->pullGrenadeState = weapons->grenadeThrownState = weapons->offhandThrowActive = false;
    } else {
        hideAnimState = false;
        if (sights) sights->climbMove = 0.0f;
    }
    PoseReadings pose;
    pose.hidden = hidden;
    pose.climbLowered = rig.climbLowered;
    pose.sprinting = rig.sprintActive;
    pose.prone = rig.prone;
    pose.reloading = Reloading();
    pose.sprintReload = rig.sprintReload;
    pose.crouched = rig.crouched;
    pose.zoomedGun = rig.zoomed && meleeSwingDelay == 0.0f;
    pose.cancelSprint = rig.cancelSprint;
    pose.airborneJumping = !rig.grounded && rig.jumping;
    pose.fallingDistance = rig.fallingDistance;
    pose.fireHold = rig.fireHold;
    pose.horizontalInput = horizontal;
    pose.verticalInput = vertical;
    pose.forwardSprintOnly = rig.forwardSprintOnly;
    pose.moving = rig.moving;
    const PoseGateResult result = PoseGate(pose);
    if (result == PoseGateResult::Lowered) {
        if (sights) sights->climbMove = meleeSwingDelay != 0.0f ? kClimbDropMelee : kClimbDropGun;
        canShoot = false;
        sprintState = false;
        return;
    }
    if (result == PoseGateResult::Sprinting) {
        sprintState = false;
        canShoot = false;
        return;
    }
    if (result == PoseGateResult::Normal) sprintReloadState = false;
    // Out of the sprint pose the weapon takes its recovery time before the next shot.
    if (!sprintState) {
        recoveryTime = Time::time;
        sprintState = true;
    }
    canShoot = true;
}

void WeaponBehavior::UpdateFireModeButton() {
    const bool pressed = rig.fireModePress || rig.padUpPress;
    if (!pressed) {
        fireModeState = true;
        return;
    }
    if (!fireModeState || !canShoot || Reloading()) return;
    if (weaponAnimator && weaponAnimator->isInitialized() &&
        weaponAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime <= kSettledAnimation)
        return;
    burstState = false;
    burstShotsFired = 0;
    doReleaseFire = false;
    if (!fireModeSelectable) return;
    CycleFireMode();
    fireModeState = false;
    if (otherfx && noammoSnd) otherfx->PlayOneShot(noammoSnd, 1.0f);
}

void WeaponBehavior::CycleFireMode() {
    const bool pellets = projectileCount >= 2;
    if (semiAuto) {
        semiAuto = false;
        burstFire = burstAndAuto;
        muzzleFlashReduction = pellets ? kFlashReductionPellets : kFlashReductionFast;
    } else if (burstFire) {
        burstFire = false;
        muzzleFlashReduction = pellets ? kFlashReductionPellets : kFlashReductionSlow;
    } else {
        semiAuto = true;
        muzzleFlashReduction = pellets ? kFlashReductionPellets : kFlashReductionSlow;
    }
}

void WeaponBehavior::UpdateSprintAnimation() {
    const bool risingFromProne = rig.midPos < rig.standingCamHeight && rig.proneRisen;
    const bool atRest = canShoot || WeaponHidden() || rig.crouched || risingFromProne || Reloading() ||
                        rig.cancelSprint || !rig.moving;
    PlayerWeapons* weapons = fpsPlayer ? fpsPlayer->PlayerWeaponsComponent.get() : nullptr;
    if (atRest == !sprintAnimState) return;
    Trigger(weaponAnimator, atRest ? "SprintingReverse" : "Sprinting");
    if (weapons) weapons->sprintSwitchTime = Time::time;
    sprintAnimState = !atRest;
}
