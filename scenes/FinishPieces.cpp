/*
 * Builds the kill camera, the last-bullet figure and the blood splash, then fills in the manager's
 * camera links. Links already set are kept; only empty ones are searched for in the scene.
 */
#include "scenes/FinishPieces.h"

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/camera/bulletcam/LastBulletRig.h"
#include "player/camera/killcam/KillCamera.h"
#include "player/camera/killcam/KillCameraRig.h"

namespace {
// Added in world axes, so it ignores the player's facing: a player at (0, 0, -22) puts the camera
// at (1.5, 3, -25).
const Vector3 kKillCameraStand{1.5f, 3.0f, -3.0f};
}  // namespace

void FinishPieces::Build(GameManager& level, FPSPlayer& player) {
    KillCamera& killCamera = KillCameraRig::Build(player.transform().position() + kKillCameraStand);
    level.playerModelLastBullet = &LastBulletRig::BuildFigure(player.transform());
    LastBulletRig::BuildBloodSplash();
    if (!level.fpsCamera) level.fpsCamera = FindObjectOfType<SmoothMouseLook>();
    if (!level.mainCamera)
        if (GameObject* eye = GameObject::Find("Main Camera")) level.mainCamera = eye->GetComponent<Camera>();
    // The kill camera sees the level as the player does.
    if (const Camera* main = level.mainCamera.get(); main && killCamera.killCamera) {
        // Copied once, so later changes to the main camera do not carry over.
        killCamera.killCamera->backgroundColor = main->backgroundColor;
        killCamera.killCamera->fieldOfView = main->fieldOfView;
    }
}
