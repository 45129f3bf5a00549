#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class InputControl;
class FPSPlayer;

/// The look on the camera's parent: integrates the input's look deltas into yaw and pitch relative to
/// the base rotation, folds in the weapon's recoil, clamps, and turns its object smoothly. Level managers,
/// cut-scenes, respawns and aim assistance place the view by writing `rotationX` and `rotationY`.
class SmoothMouseLook : public Behaviour {
public:
    /// Forced placements (spawn, respawn, cut-scene) show at once for this long: no smoothing.
    static constexpr float kPlacementTime = 0.1f;

    /// Aim assistance is allowed for this look.
    bool canAutoAim = true;
    Ref<InputControl> InputComponent;
    Ref<GameObject> playerObj;
    Ref<FPSPlayer> FPSPlayerComponent;
    /// The look sensitivity the level managers write from the saved setting; copied at start.
    float sensitivity = 4.0f;
    float sensitivityAmt = 4.0f;
    /// Yaw and pitch limits, degrees.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -85.0f;
    float maximumY = 85.0f;
    /// Yaw and pitch, degrees, relative to `originalRotation`.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    /// Recoil offsets the weapon adds; folded into the angles when they would pass the limits.
    float recoilX = 0.0f;
    float recoilY = 0.0f;
    Quaternion xQuaternion;
    Quaternion yQuaternion;
    /// Pitch including recoil.
    float inputY = 0.0f;
    /// This frame's yaw change, -180..180.
    float horizontalDelta = 0.0f;
    /// Share of the way to the wanted rotation per 60th of a second.
    float smoothSpeed = 0.35f;
    /// Game time of the last forced placement.
    float playerMovedTime = 0.0f;
    /// The base rotation: the object's yaw and pitch at start, without roll.
    Quaternion originalRotation;
    /// Look frozen (the crosshair moves inside a dead zone); inverted pitch; the third-person camera
    /// drives the view; idle orbiting.
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;
    bool tpIdleCamRotate = false;

    /// `angle` reduced by fmod 360 (keeping its sign), then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// Turns the view to `point` and makes that the base rotation (yaw and pitch 0); the camera below
    /// looks at it too.
    void ForceLookAt(const Vector3& point);

    void Start() override;
    void Update() override;

private:
    void Integrate(float lookX, float lookY);
    void Turn();
};
