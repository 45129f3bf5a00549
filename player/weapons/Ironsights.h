#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Animator;
class AudioSource;
class Camera;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class Transform;
class WeaponBehavior;
class WeaponPivot;

/// Aiming and the view model's zoom. So far the zoom mode and the reload flag the player body reads;
/// the view-model motion fills it in.
class Ironsights : public Behaviour {
public:
    /// How the zoom button behaves: held, toggled, or toggled with a release after a long hold.
    enum zoomModeType { hold = 0, toggle = 1, both = 2 };
    zoomModeType zoomMode = both;
    /// The weapon in hand is reloading.
    bool reloading = false;

    // Read and written by the input and the camera (the view-model motion fills in their behaviour).
    /// Field of view of the main camera when not zoomed (the cover mode narrows it while firing).
    float defaultFov = 75.0f;
    /// Speed roll and bob return to neutral, on foot and under water.
    float rollReturnSpeed = 4.0f;
    float rollReturnSpeedSwim = 2.0f;
    /// Camera roll per unit of strafe, walking and sprinting.
    float walkStrafeRoll = 1.0f;
    float sprintStrafeRoll = 2.0f;
    /// Camera roll per unit of sideways look: normal, in slow motion, under water.
    float lookRoll = 0.01f;
    float btLookRoll = 0.01f;
    float swimLookRoll = 0.01f;
    /// This frame's sideways look of the view model, and the landing dip it takes from the camera.
    float side = 0.0f;
    float jumpAmt = 0.0f;

    // ---- View-model motion (player/weapons/viewmodel/Ironsights*.cpp) ----
    /// One gait's bob: camera position scale (across, up), angle scale, animator speed.
    struct BobSet {
        Vector2 position{1.0f, 1.0f};
        Vector3 angles{1.0f, 1.0f, 1.0f};
        float speed = 1.0f;
    };
    Ref<SmoothMouseLook> SmoothMouseLookComponent;
    /// The camera-and-weapon animator ("Walking", "Sprinting", "Idle"), when the rig has one.
    Ref<Animator> CamAndWeapAnimator;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<FPSRigidBodyWalker> FPSWalker;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<WeaponBehavior> WeaponBehaviorComponent;
    Ref<WeaponPivot> WeaponPivotComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj;
    Ref<GameObject> CameraObj;
    /// The camera that draws the weapon, when the rig has one; it stays `weaponCamFovDiff` below the main.
    Ref<Camera> WeapCameraObj;
    Ref<GameObject> gunObj;
    Ref<Transform> gun;
    /// Depth recoil: target, current, damping velocity.
    float zPosRecNext = 0.0f;
    float zPosRec = 0.0f;
    float recZDamp = 0.0f;
    /// Target, smoothed and final weapon position; bob offset; damping velocities.
    Vector3 nextPos;
    Vector3 newPos;
    Vector3 bobPos;
    Vector3 dampVel;
    Vector3 tempGunPos;
    float sprintFov = 85.0f;
    float weaponCamFovDiff = 20.0f;
    float nextFov = 75.0f;
    float newFov = 75.0f;
    float FovSmoothSpeed = 0.15f;
    float dampFOV = 0.0f;
    /// The weapon aims inside the dead zone (the pivot sets it).
    bool dzAiming = false;
    float zoomSensitivity = 0.5f;
    AudioClipRef sightsUpSnd;
    AudioClipRef sightsDownSnd;
    /// The sights-up sound is due next (else the sights-down one).
    bool zoomSfxState = true;
    BobSet walkBob;
    BobSet sprintBob;
    BobSet crouchBob;
    BobSet proneBob;
    BobSet zoomBob;
    float zoomBobSpeedCrouch = 1.0f;
    float swimBobSpeedFactor = 0.6f;
    float swimBobSpeedAmt = 1.0f;
    /// Smoothed and target movement input.
    float moveInputAmt = 0.0f;
    float moveInputSpeed = 0.0f;
    /// Current bob scales, eased toward the gait's.
    Vector2 camPositionBobAmt;
    Vector3 camAngleBobAmt;
    Vector3 weapPositionBobAmt;
    Vector3 weapAngleBobAmt;
    float idleBobAmt = 1.0f;
    float swimBobAmt = 1.0f;
    float strafeSideAmt = 0.0f;
    float pivotBobAmt = 0.0f;
    float horizontalGunPosAmt = -0.02f;
    float sprintXPositionAmt = 0.0f;
    float gunup = 0.015f;
    float gunRunUp = 1.0f;
    float yDampSpeed = 0.18f;
    float yDampSpeedAmt = 0.18f;
    float zDampSpeed = 0.1f;
    float bobDampSpeed = 0.1f;
    /// Offset terms of the target position.
    float bobMove = 0.0f;
    float sideMove = 0.0f;
    /// The dip of a weapon switch (the inventory sets it).
    float switchMove = 0.0f;
    float climbMove = 0.0f;
    float jumpmove = 0.0f;
    /// Idle sway; `raise` (with `side`) is the swing the gun sway writes.
    float idleX = 0.0f;
    float idleY = 0.0f;
    float raise = 0.0f;
    Ref<AudioSource> aSource;
    /// The point the weapon tilts about (its own origin when unset), the tilt, its damping velocity and
    /// the tilt applied last.
    Ref<Transform> pivot;
    float pivotAmt = 0.0f;
    float dampVel2 = 0.0f;
    float rotateAmtNeutral = 0.0f;

    /// The view model holds `weapon` from now on (the inventory's draw); a reload under way is over.
    void TakeWeapon(WeaponBehavior& weapon);
    void PlayWalkingAnim();
    void PlaySprintingAnim();
    void PlayIdleAnim();
    void Start() override;
    void Update() override;

private:
    bool FindRig();
    void SmoothPosition(float dt);
    void SmoothFov(float dt);
    void UpdateRecoil();
    void UpdateStateTargets(float dt);
    void UpdateStandingTargets(float dt);
    void UpdateMovingTargets(float dt);
    void UpdateZoomedTarget(float dt);
    void UpdateUnzoomedTarget();
    void UpdateJumpOffset();
    void UpdateBob(float dt);
    void WriteWeapon();
    void PlaySights(const AudioClipRef& clip);
    void SetAnimatorState(const char* state);
    bool Zoomed() const;
    bool SprintState() const;
    /// This frame's state, worked out once per frame.
    bool zoomedNow = false;
    bool sprintNow = false;
    /// The look runs at the weapon's aiming sensitivity (written on a change only, so others may set it).
    bool zoomSensitivityApplied = false;
    void ApplySensitivity(bool aimed);
};
