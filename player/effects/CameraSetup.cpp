/*
 * Switches the main camera, the weapon's scale and the weapon camera's object between two set-ups.
 * Start fills in unset references, and Update compares the wanted set-up with the applied one.
 */
#include "player/effects/CameraSetup.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "player/camera/CameraControl.h"

void CameraSetup::Start() {
    if (!mainCamera) mainCamera = Camera::main();
    // Needs the main camera, so this lookup follows the one above.
    if (!weaponObj && mainCamera)
        if (auto* control = mainCamera->GetComponent<CameraControl>()) weaponObj = control->weaponObj;
    if (weaponCameraObj)
        if (auto* camera = weaponCameraObj->GetComponent<Camera>())
            camera->nearClipPlane = weaponCamNearPlane;
}

void CameraSetup::Update() {
    const int wanted = TwoCameraSetup ? 1 : 0;
    // The initial -1 equals neither 0 nor 1, so the first Update applies a set-up.
    if (wanted != appliedState) Apply(TwoCameraSetup);
}

void CameraSetup::Apply(bool twoCameras) {
    appliedState = twoCameras ? 1 : 0;
    if (mainCamera) {
        mainCamera->cullingMask = twoCameras ? mainTwoCamMask : mainOneCamMask;
        mainCamera->nearClipPlane = twoCameras ? twoCamNearPlane : oneCamNearPlane;
    }
    if (weaponObj) weaponObj->transform().SetLocalScale(twoCameras ? twoCamWeaponScale : oneCamWeaponScale);
    if (weaponCameraObj) weaponCameraObj->SetActive(twoCameras);
}
