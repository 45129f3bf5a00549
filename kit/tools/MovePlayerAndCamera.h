#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class PlayerCharacter;
class PlayerWeapons;
class SmoothMouseLook;
class Transform;

/// The kit's cinematic-camera and teleport tool: Insert puts the player at the move point, Delete swaps
/// the main camera between the player and the cinema camera, End swaps back moving the player on the way.
class MovePlayerAndCamera : public Behaviour {
public:
    /// Keys do nothing this soon after the level loads.
    static constexpr float kKeyDelay = 0.2f;

    Ref<GameObject> CinemaCameraObj;
    Ref<Transform> movePos;
    float moveCamPitch = 0.0f;
    float moveCamYaw = 0.0f;
    bool toggleState = false;
    bool toggleGuiState = false;
    bool noCrosshair = false;
    bool playerModelToggleState = false;

    Ref<GameObject> FPSWeaponsObj;
    Ref<GameObject> FPSPlayerObj;
    Ref<GameObject> FPSCameraObj;
    Ref<GameObject> MainCameraObj;
    Ref<GameObject> PlayerCharacterObj;
    Ref<PlayerCharacter> PlayerCharacterComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Ironsights> IronsightsComponent;

    void Start() override;
    void Update() override;

    void MovePlayer(const Vector3& position);
    void ReleaseMainCamera();
    void ReleaseMainCameraAndMovePlayer();
    void ToggleCinemaCamera();
    void ToggleGuiDisplay();
    void TogglePlayerCharacterVisibility();
    void CancelPlayerActions();

private:
    float HalfCapsule() const;
    void ShowRig(bool shown);
};
