#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class SmoothMouseLook;
class Transform;

/// The swing of the weapon root: it lags behind turns of the view (the sideways and upward swing goes to
/// the sights as `side` and `raise`), rolls into quick turns, kicks its roll while firing and leans with
/// the player.
class GunSway : public Behaviour {
public:
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<InputControl> InputComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    /// The main camera, and the player's body.
    Ref<GameObject> cameraObj;
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;
    /// How quickly the lagging view angles catch up (s).
    float dampSpeed = 0.001f;
    /// The view's angles (pitch, yaw, roll), their lagging copy and the slower ones the roll follows.
    Vector3 targetRotation;
    Vector3 targetRotation2;
    float targetRotationRoll = 0.0f;
    float targetRotationPitch = 0.0f;
    Vector3 tempEulerAngles;
    float localSide = 0.0f;
    float localRaise = 0.0f;
    /// Largest swing, and the swing per degree of turn per second.
    float swingAmt = 0.035f;
    float swingSpeed = 9.0f;
    float localRoll = 0.0f;
    float localPitch = 0.0f;
    float rollSpeed = 0.0f;
    /// The main camera's roll and the camera rig's.
    float zAxis1 = 0.0f;
    float zAxis2 = 0.0f;
    float gunBobRoll = 10.0f;
    float gunBobYaw = 16.0f;
    /// The swing's size (the pivot turns it off while the weapon leads the view).
    float swayAmount = 1.0f;
    float swayVal = 1.0f;
    float rollSwayAmount = 1.0f;
    float walkBobYawAmount = 1.0f;
    float walkBobRollAmount = 1.0f;
    float sprintBobYawAmount = 1.0f;
    float sprintBobRollAmount = 1.0f;
    /// The view is frozen and the weapon aims inside the dead zone.
    bool dzAiming = false;
    float zDampVel = 0.0f;
    float zDamp = 0.0f;

    void Start() override;
    void Update() override;

private:
    bool FindRig();
    void UpdateSwingNumbers(float dt);
    void UpdateSwing(float dt);

    Ref<Transform> cameraRig;
    Vector3 angleVelocity;
    float rollVelocity = 0.0f;
    float pitchVelocity = 0.0f;
};
