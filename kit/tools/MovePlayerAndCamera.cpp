/*
 * Teleports the player to a set point and swaps the main camera between the player's rig and the
 * pose of a cinema camera. Start follows references from the main camera to the rig, the player,
 * the weapons and their components; a step can come up empty, so later code checks the references
 * before use. Update turns keys into calls, and both MovePlayer and ReleaseMainCamera use
 * CancelPlayerActions to drop half-done moves. toggleState tells which side has the camera, so
 * each successful ReleaseMainCamera call does the opposite of the one before.
 */
#include "kit/tools/MovePlayerAndCamera.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/FPSPlayer.h"
#include "player/body/PlayerCharacter.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/Ironsights.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

// CameraControl has to be found first, because the player and weapons objects are read from it. A
// PlayerCharacterComponent that is already assigned is kept, and the scene is searched only when
// it is empty.
void MovePlayerAndCamera::Start() {
    Camera* main = Camera::main();
    if (!main) return;
    MainCameraObj = &main->gameObject();
    CameraControlComponent = main->GetComponent<CameraControl>();
    if (Transform* rig = main->transform().parent()) {
        FPSCameraObj = &rig->gameObject();
        MouseLookComponent = rig->GetComponent<SmoothMouseLook>();
    }
    if (CameraControl* view = CameraControlComponent.get()) {
        FPSPlayerObj = view->playerObj;
        FPSWeaponsObj = view->weaponObj;
    }
    if (GameObject* player = FPSPlayerObj.get()) {
        FPSPlayerComponent = player->GetComponent<FPSPlayer>();
        FPSWalkerComponent = player->GetComponent<FPSRigidBodyWalker>();
        IronsightsComponent = player->GetComponent<Ironsights>();
    }
    if (GameObject* weapons = FPSWeaponsObj.get())
        PlayerWeaponsComponent = weapons->GetComponent<PlayerWeapons>();
    if (!PlayerCharacterComponent) PlayerCharacterComponent = FindObjectOfType<PlayerCharacter>();
    if (PlayerCharacter* body = PlayerCharacterComponent.get()) PlayerCharacterObj = &body->gameObject();
}

void MovePlayerAndCamera::Update() {
    if (Time::timeSinceLevelLoad <= kKeyDelay) return;
    // MovePlayer takes the capsule's centre, not its foot: with a capsule height of 2 and a move
    // point at y 5, it is given y 6.
    if (Input::GetKeyDown(KeyCode::Insert) && movePos)
        MovePlayer(movePos->position() + Vector3::up * HalfCapsule());
    if (Input::GetKeyDown(KeyCode::Delete) && CinemaCameraObj) ReleaseMainCamera();
    if (Input::GetKeyDown(KeyCode::End) && movePos && CinemaCameraObj) ReleaseMainCameraAndMovePlayer();
}

float MovePlayerAndCamera::HalfCapsule() const {
    return FPSWalkerComponent ? FPSWalkerComponent->capsuleHeight * 0.5f : 1.0f;
}

void MovePlayerAndCamera::CancelPlayerActions() {
    PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    // Coroutines stop before the flags below are cleared, so a half-finished weapon action cannot
    // resume and set them again.
    if (weapon) weapon->StopAllCoroutines();
    if (FPSRigidBodyWalker* walker = FPSWalkerComponent.get()) {
        walker->jumping = false;
        walker->falling = false;
        walker->crouched = false;
        walker->prone = false;
        walker->sprintActive = false;
        walker->cancelSprint = true;
    }
    if (weapons) {
        weapons->pullGrenadeState = false;
        weapons->grenadeThrownState = false;
        weapons->offhandThrowActive = false;
    }
    if (Ironsights* sights = IronsightsComponent.get()) sights->reloading = false;
    if (FPSPlayer* player = FPSPlayerComponent.get()) player->ChangeZoomState(false);
    if (weapon) weapon->CancelWeaponPull(true);
    if (PlayerCharacter* body = PlayerCharacterComponent.get()) {
        // Must come before SelectCurrentWeapon, so that the call finds -1 here and not the weapon
        // last held.
        body->lastWeapon = -1;
        body->SelectCurrentWeapon();
    }
}

void MovePlayerAndCamera::MovePlayer(const Vector3& position) {
    GameObject* player = FPSPlayerObj.get();
    if (!player) return;
    // An inactive player is moved without cancelling its actions.
    if (player->activeInHierarchy()) CancelPlayerActions();
    player->transform().SetPosition(position);
    // Without this the player would carry the speed of a fall or sprint into the new place.
    if (Rigidbody* body = player->GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero);
    if (GameObject* rig = FPSCameraObj.get()) rig->transform().SetPosition(position);
    // The visible body is placed by its foot, so the half capsule comes off again: a centre at y 6
    // with height 2 puts the body at y 5.
    if (GameObject* body = PlayerCharacterObj.get())
        body->transform().SetPositionAndRotation(position - Vector3::up * HalfCapsule(),
                                                 player->transform().rotation());
    // Pitch is negated, so a moveCamPitch of 10 becomes a rotation of -10 about x. The rig, camera
    // and weapons all get this same view.
    const Quaternion view = Quaternion::Euler(-moveCamPitch, moveCamYaw, 0.0f);
    if (GameObject* rig = FPSCameraObj.get()) rig->transform().SetRotation(view);
    if (GameObject* camera = MainCameraObj.get()) camera->transform().SetRotation(view);
    if (GameObject* weapons = FPSWeaponsObj.get()) weapons->transform().SetRotation(view);
    if (SmoothMouseLook* look = MouseLookComponent.get()) {
        // Old look angles and recoil are dropped together with the change of base rotation; left
        // in place, they would still describe the view before the move.
        look->rotationX = look->rotationY = 0.0f;
        look->recoilX = look->recoilY = 0.0f;
        look->originalRotation = view;
        look->playerMovedTime = Time::time;
    }
    if (CameraControl* camera = CameraControlComponent.get()) camera->movingTime = Time::time;
}

// The rig object itself is left active, because the main camera is its child and would be switched
// off with it.
void MovePlayerAndCamera::ShowRig(bool shown) {
    for (GameObject* each : {FPSWeaponsObj.get(), FPSPlayerObj.get(), PlayerCharacterObj.get()})
        if (each) each->SetActive(shown);
    if (CameraControl* view = CameraControlComponent.get()) view->SetEnabled(shown);
    if (SmoothMouseLook* look = MouseLookComponent.get()) look->SetEnabled(shown);
}

void MovePlayerAndCamera::ReleaseMainCamera() {
    GameObject* camera = MainCameraObj.get();
    if (!camera) return;
    // True means the camera is away at the cinema pose, so this branch brings it back.
    if (toggleState) {
        if (GameObject* rig = FPSCameraObj.get())
            camera->transform().SetPositionAndRotation(rig->transform().position(),
                                                       rig->transform().rotation());
        // The player is made active before CancelPlayerActions runs, the same condition MovePlayer
        // checks for.
        ShowRig(true);
        TogglePlayerCharacterVisibility();
        CancelPlayerActions();
        ToggleGuiDisplay();
    } else {
        ToggleGuiDisplay();
        // The view and mouse-look components go off before the camera is posed, so that they do
        // not steer it away from the cinema pose.
        ShowRig(false);
        if (GameObject* cinema = CinemaCameraObj.get())
            camera->transform().SetPositionAndRotation(cinema->transform().position(),
                                                       cinema->transform().rotation());
        // Leaving while zoomed in would otherwise carry the narrowed field of view over to the
        // cinema shot.
        if (Camera* lens = camera->GetComponent<Camera>(); lens && IronsightsComponent)
            lens->fieldOfView = IronsightsComponent->defaultFov;
    }
    toggleState = !toggleState;
}

void MovePlayerAndCamera::ReleaseMainCameraAndMovePlayer() {
    // Read before the call, since ReleaseMainCamera flips toggleState. The player is moved only on
    // the way back, after the rig is active again.
    const bool returning = toggleState;
    ReleaseMainCamera();
    if (returning && movePos) MovePlayer(movePos->position() + Vector3::up * HalfCapsule());
}

// Takes its state from the cinema object itself and leaves toggleState alone, unlike
// ReleaseMainCamera, which moves the main camera and keeps it active.
void MovePlayerAndCamera::ToggleCinemaCamera() {
    GameObject* cinema = CinemaCameraObj.get();
    if (!cinema) return;
    const bool showCinema = !cinema->activeSelf();
    cinema->SetActive(showCinema);
    ShowRig(!showCinema);
    if (GameObject* camera = MainCameraObj.get()) camera->SetActive(!showCinema);
}

void MovePlayerAndCamera::ToggleGuiDisplay() {
    if (toggleGuiState) {
        toggleGuiState = false;
        GameObject* crosshair = FPSPlayerComponent ? FPSPlayerComponent->reticleObj.get() : nullptr;
        // noCrosshair keeps the crosshair image off even when the display comes back.
        if (Image* image = crosshair ? crosshair->GetComponent<Image>() : nullptr; image && !noCrosshair)
            image->SetEnabled(true);
    } else {
        toggleGuiState = true;
    }
}

// The flag holds what the next call applies: starting from false, the first call hides the model
// and the second shows it. It flips even when there is no body.
void MovePlayerAndCamera::TogglePlayerCharacterVisibility() {
    const PlayerCharacter* body = PlayerCharacterComponent.get();
    const bool show = playerModelToggleState;
    if (body) {
        for (const Ref<Renderer>& renderer : body->AllMeshRenderers)
            if (Renderer* each = renderer.get()) each->gameObject().SetActive(show);
        for (const Ref<Renderer>& renderer : body->AllSkinnedMeshes)
            if (Renderer* each = renderer.get()) each->SetEnabled(show);
    }
    playerModelToggleState = !playerModelToggleState;
}
