#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponPivot.h"
#include "player/weapons/viewmodel/GunSway.h"
#include "tests/player/PlayerTestWorld.h"

/// The player rig with its view-model motion (the gun sway on the weapon root), the motor stopped (the
/// tests write its state) and a rifle whose poses are far enough apart that each term shows.
class ViewModelTestWorld : public PlayerTestWorld {
protected:
    void LoadRig() {
        Load(LevelSelectionNew::ASSAULT);
        Walker().SetEnabled(false);
        Walker().grounded = true;
        Walker().moving = false;
        // The weapon's own frame would end a reload on a sprint; here the tests say who reloads.
        Weapon().SetEnabled(false);
        sway = player->weaponObj->GetComponent<GunSway>();
        ASSERT_NE(sway, nullptr) << "the rig's weapon root sways";
        WeaponViewNumbers& view = Weapon().viewNumbers;
        view.unzoomPosition = Vector3(0.10f, -0.20f, 0.30f);
        view.zoomPosition = Vector3(0.0f, -0.05f, 0.15f);
        view.backstabPosition = Vector3(0.05f, -0.10f, 0.20f);
        view.sprintPosition = Vector3(0.08f, 0.04f, 0.0f);
        view.crouchXPosition = -0.02f;
        view.crouchYPosition = -0.03f;
        view.walkYPosition = -0.01f;
        view.crouchWalkYPosition = -0.015f;
        view.idleSwayAmt = 0.0f;
        view.zoomIdleSwayAmt = 0.0f;
        // No bob: the poses show on their own (the bob has its own test).
        for (Vector3* bob : {&view.walkBobPosition, &view.sprintBobPosition, &view.crouchBobPosition,
                             &view.proneBobPosition, &view.zoomBobPosition})
            *bob = Vector3::zero;
        Weapon().zoomFOV = 40.0f;
        Weapon().zoomFOVDz = 53.0f;
        world.RunFrames(1);
    }

    Ironsights& Sights() { return *player->IronsightsComponent; }
    WeaponPivot& Pivot() { return *player->WeaponPivotComponent; }
    SmoothMouseLook& Look() { return *player->MouseLookComponent; }
    Camera& MainCamera() { return *player->CameraControlComponent->GetComponent<Camera>(); }
    /// Where the weapon in hand sits under its pivot.
    Vector3 Held() { return Weapon().transform().localPosition(); }

    GunSway* sway = nullptr;
};
