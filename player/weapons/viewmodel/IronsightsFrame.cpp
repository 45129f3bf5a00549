#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

// The frame of the sights: smoothing of the weapon's place and the field of view, the recoil pull-back
// and writing the weapon's pose. The targets by state are in IronsightsPose.cpp.
namespace {

// A forced placement of the view shows the weapon in place at once for this long.
constexpr float kPlacementSnap = 0.1f;
// The depth recoil eases back over this time.
constexpr float kRecoilSmoothTime = 0.25f;
// A shot kicks the weapon back for this long.
constexpr float kKickTime = 0.1f;
// The weapon is left where the level put it for this long after a load.
constexpr float kSettleAfterLoad = 0.3f;
// Share of the camera's walking bob the weapon adds on its own (it rides the camera already).
constexpr float kWeaponBobShare = 0.25f;
// The tilt follows the vertical bob and the turn of the view.
constexpr float kTiltPerBob = 6.0f;
constexpr float kTiltPerLookRoll = 6.5f;
constexpr float kTiltSmoothTime = 0.04f;

}  // namespace

void Ironsights::Start() {
    playerObj = &gameObject();
    if (!FPSPlayerComponent) FPSPlayerComponent = GetComponent<FPSPlayer>();
    if (!FPSWalker) FPSWalker = GetComponent<FPSRigidBodyWalker>();
    if (!InputComponent) InputComponent = GetComponent<InputControl>();
    tempGunPos = Vector3::zero;
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.spatialBlend = 0.0f;
    source.playOnAwake = false;
    aSource = &source;
    PlayWalkingAnim();
}

// The rig's parts are found once the player has found them (its start may come after this one's).
bool Ironsights::FindRig() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || !FPSWalker) return false;
    if (!CameraControlComponent) CameraControlComponent = player->CameraControlComponent;
    if (!SmoothMouseLookComponent) SmoothMouseLookComponent = player->MouseLookComponent;
    if (!WeaponPivotComponent) WeaponPivotComponent = player->WeaponPivotComponent;
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = player->PlayerWeaponsComponent;
    if (!weaponObj) weaponObj = player->weaponObj;
    if (!CameraObj && CameraControlComponent) CameraObj = &CameraControlComponent->gameObject();
    if (!CameraControlComponent || !SmoothMouseLookComponent || !PlayerWeaponsComponent) return false;
    WeaponBehavior* weapon = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get();
    if (!weapon) return false;
    if (WeaponBehaviorComponent.get() != weapon) TakeWeapon(*weapon);
    return true;
}

void Ironsights::TakeWeapon(WeaponBehavior& weapon) {
    reloading = false;
    if (WeaponBehaviorComponent.get() == &weapon) return;
    WeaponBehaviorComponent = &weapon;
    gunObj = &weapon.gameObject();
    gun = &weapon.transform();
    rotateAmtNeutral = 0.0f;
}

void Ironsights::Update() {
    const float dt = Time::deltaTime;
    // A stopped clock freezes the view model where it is.
    if (Time::timeScale <= 0.0f || dt <= 0.0f || !FindRig()) return;
    yDampSpeedAmt = Mathf::MoveTowards(yDampSpeedAmt, yDampSpeed, dt);
    SmoothPosition(dt);
    SmoothFov(dt);
    UpdateRecoil();
    UpdateStateTargets(dt);
    UpdateJumpOffset();
    UpdateBob(dt);
    WriteWeapon();
}

void Ironsights::SmoothPosition(float dt) {
    const bool placed = Time::time - SmoothMouseLookComponent->playerMovedTime < kPlacementSnap;
    if (placed && !FPSWalker->moving) {
        newPos = nextPos;
        zPosRec = zPosRecNext;
        return;
    }
    newPos.x = Mathf::SmoothDamp(newPos.x, nextPos.x, dampVel.x, yDampSpeedAmt, Mathf::Infinity, dt);
    newPos.y = Mathf::SmoothDamp(newPos.y, nextPos.y, dampVel.y, yDampSpeedAmt, Mathf::Infinity, dt);
    newPos.z = Mathf::SmoothDamp(newPos.z, nextPos.z, dampVel.z, zDampSpeed, Mathf::Infinity, dt);
    zPosRec = Mathf::SmoothDamp(zPosRec, zPosRecNext, recZDamp, kRecoilSmoothTime, Mathf::Infinity, dt);
}

void Ironsights::SmoothFov(float dt) {
    Camera* main = CameraControlComponent->GetComponent<Camera>();
    if (!main) return;
    newFov = Mathf::SmoothDamp(main->fieldOfView, nextFov, dampFOV, FovSmoothSpeed, Mathf::Infinity, dt);
    main->fieldOfView = newFov;
    // Set after the main camera, so the weapon's camera is never a frame behind it.
    if (Camera* weaponCamera = WeapCameraObj.get()) weaponCamera->fieldOfView = newFov - weaponCamFovDiff;
}

void Ironsights::UpdateRecoil() {
    const WeaponBehavior& weapon = *WeaponBehaviorComponent;
    if (Time::time - weapon.shootStartTime < kKickTime)
        zPosRecNext = FPSPlayerComponent->zoomed ? weapon.kickBackAmtZoom : weapon.kickBackAmtUnzoom;
    else
        zPosRecNext = weapon.pullBackAmt != 0.0f ? weapon.pullBackAmt * weapon.fireHoldMult : 0.0f;
}

void Ironsights::WriteWeapon() {
    const WeaponBehavior& weapon = *WeaponBehaviorComponent;
    if (Time::timeSinceLevelLoad < kSettleAfterLoad || weapon.unarmed || !gun) return;
    const Vector2 cameraBob = CameraControlComponent->bob.Position();
    bobPos = Vector3(cameraBob.x * camPositionBobAmt.x * weapPositionBobAmt.x,
                     cameraBob.y * camPositionBobAmt.y * weapPositionBobAmt.y, 0.0f) *
             kWeaponBobShare;
    pivotBobAmt = bobPos.y;
    tempGunPos = newPos + bobPos;
    // The recoil amounts are negative: the weapon comes back toward the eye.
    tempGunPos.z += zPosRec;
    Transform& held = *gun;
    held.SetLocalPosition(tempGunPos);

    const float lookTurn = SmoothMouseLookComponent->horizontalDelta * lookRoll;
    pivotAmt = Mathf::SmoothDamp(pivotAmt, pivotBobAmt * kTiltPerBob + lookTurn * kTiltPerLookRoll, dampVel2,
                                 kTiltSmoothTime, Mathf::Infinity, Time::deltaTime);
    const float step = pivotAmt - rotateAmtNeutral;
    if (step == 0.0f) return;
    if (const Transform* about = pivot.get())
        held.RotateAround(about->position(), about->right(), step);
    else
        held.Rotate(Vector3::right, step, Space::Self);
    held.SetLocalPosition(tempGunPos);
    rotateAmtNeutral = pivotAmt;
}

void Ironsights::PlaySights(const AudioClipRef& clip) {
    AudioSource* source = aSource.get();
    if (!source || !clip) return;
    source->SetClip(clip);
    source->SetVolume(1.0f);
    source->SetPitch(Time::timeScale);
    source->Play();
}

void Ironsights::SetAnimatorState(const char* state) {
    Animator* animator = CamAndWeapAnimator.get();
    if (!animator) return;
    for (const char* name : {"Walking", "Sprinting", "Idle"})
        animator->SetBool(name, std::string_view(name) == state);
}

void Ironsights::PlayWalkingAnim() {
    SetAnimatorState("Walking");
}

void Ironsights::PlaySprintingAnim() {
    SetAnimatorState("Sprinting");
}

void Ironsights::PlayIdleAnim() {
    SetAnimatorState("Idle");
}
