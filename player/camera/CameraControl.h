#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "player/camera/CameraBob.h"

class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class InputControl;
class SmoothMouseLook;
class PlayerWeapons;
class CapsuleCollider;
class WorldRecenter;

/// The main camera: follows the player's eye with smoothing, stance offsets, lean and the landing dip,
/// rolls with strafing and looking, and offers a third-person orbit pulled in where walls block the view.
/// "Toggle Camera" switches views: a press in first person goes behind at once, a tap behind comes back,
/// a hold orbits.
class CameraControl : public Behaviour {
public:
    /// A tap of "Toggle Camera" is up within this many frame times of its press; a longer hold orbits.
    static constexpr float kTapFrames = 30.0f;
    static constexpr float kOrbitHold = 0.2f;
    /// A fall this long (or a jump) ends in a landing dip.
    static constexpr float kDipFall = 1.25f;
    /// For this long (times the time scale) after the world shifted, the follow snaps to the player.
    static constexpr float kRecenterSnap = 0.1f;

    Ref<GameObject> playerObj;
    /// The weapon root under the camera.
    Ref<GameObject> weaponObj;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    /// The world's recentring, when the level has one: the follow snaps right after a shift.
    Ref<WorldRecenter> WorldRecenterComponent;

    /// The view is behind the player; which views the player may switch to.
    bool thirdPersonActive = false;
    bool allowThirdPerson = true;
    bool allowFirstPerson = true;
    /// Position smoothing time on foot.
    float camSmoothSpeed = 0.075f;
    /// Third-person rotate sensitivity.
    float sensitivity = 1.0f;
    /// Landing dip length and depth.
    float landTime = 0.35f;
    float landAmt = 1.0f;
    /// Speed roll returns to neutral.
    float returnSpeedAmt = 4.0f;
    /// Third-person orbit speeds, distance and pitch limits.
    float horizontalRotateSpeed = 5.0f;
    float verticalRotateSpeed = 5.0f;
    float minZoom = 1.45f;
    float maxZoom = 10.0f;
    float verticalMin = -25.0f;
    float verticalMax = 85.0f;
    /// Line-of-sight sphere radius and the padding kept before what it hits.
    float sphereSizeTpCol = 0.3f;
    float rayTestPadding = -0.5f;
    /// Head height while switching views; the distance at which a switch back completes.
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    /// Third-person shoulder offset (across, up) and its eased value.
    Vector2 offset{0.5f, 0.4f};
    Vector2 offsetAmt;
    /// Third-person distances: wanted, remembered through a zoom, eased, line-of-sight, applied.
    float zoomDistance = 0.0f;
    float previousZoomDist = 0.0f;
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    float currentDistance = 0.0f;
    /// Third-person pitch and yaw, and the eased rotation.
    float vertical = 0.0f;
    float horizontal = 0.0f;
    Quaternion camRotation;
    /// Follow target, orbit centre, smoothed follow position, camera position.
    Vector3 targetPos;
    Vector3 targetPos2;
    Vector3 tempLerpPos;
    Vector3 camPos;
    float lerpSpeedAmt = 0.0f;
    /// Game time of the last forced placement of the player.
    float movingTime = -1.0f;
    /// Smoothed eye height, the stance offset wanted and eased.
    float dampOrg = 0.0f;
    float stancePos = 0.0f;
    float stancePosAmt = 0.0f;
    /// The walking bob, from the authored curves (none when the file is missing or wrong).
    CameraBob bob;
    /// Camera animation angles (cleared when the animation ends) and the composed local rotation.
    Vector3 CameraAnglesAnim;
    Vector3 tempCamAngles;
    /// Strafe roll and look roll of the frame.
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;
    /// Landing dip: armed by a long fall or a jump, its start, its depth now, the gun's share.
    bool landState = false;
    float landStartTime = -10.0f;
    float landValue = 0.0f;
    float gunDown = 0.0f;
    /// View switching: press time, whether the press switched, a third-person frame ran, switching back,
    /// orbiting by a hold.
    float tpPressTime = -10.0f;
    bool tpPressState = false;
    bool tpState = false;
    bool tpSwitching = false;
    bool rotating = false;
    /// The view dropped to the eye for a weapon aimed through its scope; it goes back behind when the zoom
    /// ends.
    bool tpScopeState = false;
    /// The camera is under water.
    bool viewUnderwater = false;
    /// Layers that block the third-person camera.
    int clipMask = ~((1 << 2) | (1 << 11) | (1 << 12) | (1 << 20));

    /// `angle` reduced by fmod 360 (keeping its sign), then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Turns the camera to `point` and keeps that rotation.
    void ForceLookAt(const Vector3& point);
    /// The pull-in for a sphere swept from `target` along `direction` (negative when something that
    /// blocks the view is nearer than the zoom distance, else 0).
    float AdjustLineOfSight(const Vector3& target, const Vector3& direction) const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void SwitchViews();
    void ScopeDrop();
    void Follow();
    void UpdateLanding();
    void FirstPerson();
    void LeaveThirdPerson();
    void ThirdPerson();
    void EnterThirdPerson();
    void ThirdPersonDistance();
    void SwitchBack();
    bool Zoomed() const;

    Vector3 dampVel;
    float dampOrgVel = 0.0f;
    float currentDistanceVel = 0.0f;
    Ref<CapsuleCollider> capsule;
};
