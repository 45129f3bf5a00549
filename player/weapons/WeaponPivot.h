#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Animator;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class GunSway;
class InputControl;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;

/// The view model's pivot. So far only the aiming modes the crosshair reads; sway and dead-zone
/// motion fill it in.
class WeaponPivot : public Behaviour {
public:
    /// Aiming moves the weapon inside a dead zone of the view; looking does.
    bool deadzoneZooming = false;
    bool deadzoneLooking = false;
    /// The weapon leads the view while swaying.
    bool swayLeadingMode = false;
    /// The pivot's child that carries the weapon model.
    Ref<Transform> childTransform;
    /// The pivot animation's offset of the weapon's angles (degrees; z rolls it).
    Vector3 animOffsetTarg;

    // ---- View-model motion (player/weapons/viewmodel/WeaponPivot*.cpp) ----
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<InputControl> InputComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<GunSway> GunSwayComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<CameraControl> CameraControlComponent;
    /// The pivot's animator ("WeaponJump", "WeaponLand"), when it has one.
    Ref<Animator> PivotAnimatorComponent;
    /// Free aim inside the dead zone is never offered.
    bool noDeadzoneAiming = false;
    bool wasDeadzoneZooming = false;
    /// With the weapon leading, the crosshair follows where it points.
    bool swayLeadingFollowCrosshair = true;
    float verticalSpeed = 1.0f;
    float horizontalSpeed = 1.0f;
    /// How far the weapon leads the look (degrees per unit of look input).
    float swayAmount = 1.0f;
    /// Share of the way back to neutral per frame.
    float neutralSpeed = 0.2f;
    /// The point the weapon turns about (the pivot itself when unset).
    Ref<Transform> pivot;
    Ref<Transform> myTransform;
    float cameraParentYaw = 0.0f;
    float rotateAmtNeutral = 0.0f;
    /// This frame's yaw and pitch steps, their targets and the running sums kept inside the dead zone.
    float y = 0.0f;
    float yTarg = 0.0f;
    float sumY = 0.0f;
    float x = 0.0f;
    float xTarg = 0.0f;
    float sumX = 0.0f;
    /// Dead-zone looking was set up (cleared when it ends).
    bool init = false;
    /// Dead-zone looking was suspended by a sprint, a prone crawl, a climb, an aim; a zoom switched it.
    bool dzSprintState = false;
    bool dzProneState = false;
    bool dzClimbState = false;
    bool dzAimState = false;
    bool dzZoomState = false;
    /// The gun sway's own swing size, given back when the weapon stops leading.
    float swayAmt = 1.0f;
    float inputSmoothDampVel = 0.0f;
    float leadRoll = 0.0f;
    float leadPitch = 0.0f;
    /// Zooms narrower than this (degrees) never aim freely.
    float maxFreeAimFOV = 15.0f;

    /// The motor's jump and landing.
    void PlayJumpAnim();
    void PlayLandAnim();
    /// The pause menu's switches.
    void ToggleDeadzoneZooming();
    void ToggleSwayLeadingMode();
    /// Turns the view by this frame's look input (the weapon reached the dead zone's edge).
    void HorizontalLook();
    void VerticalLook();
    /// Game time before which a suspended dead-zone look stays off (a sprint or crawl just ended).
    float RecoveryEnds() const;

    void Start() override;
    void Update() override;

private:
    bool FindRig();
    void SwitchDeadzone();
    void SuspendDeadzone();
    void ReadNeutral();
    void ReturnToNeutral();
    void FreeAim();
    void KeepInsideDeadzone();
    void RestoreCrosshairColour(float alpha);

    Vector3 restPosition;
    float neutralYaw = 0.0f;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;
    float leadRollVelocity = 0.0f;
    float leadPitchVelocity = 0.0f;
    /// What the pivot last asked of the crosshair's ray (written on a change only).
    bool crosshairRayWritten = false;
    void SetCrosshairRay(bool on);
};
