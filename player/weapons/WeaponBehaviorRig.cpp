// What the weapon reads of the rig each frame: the buttons, the motor's stance and walk, the zoom and the
// look.
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/CameraControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
// Copies the buttons into the rig, so the trigger and light code of a frame works from one set of
// readings.
void ReadButtons(const InputControl& input, WeaponBehavior::RigReadings& rig) {
    rig.fireHold = input.fireHold;
    rig.firePress = input.firePress;
    rig.reloadPress = input.reloadPress;
    rig.meleePress = input.meleePress;
    rig.fireModePress = input.fireModePress;
    rig.padUpPress = input.xboxDpadUpPress;
    rig.flashlightPress = input.flashlightPress;
    rig.zoomPress = input.zoomPress;
    rig.grenadeHold = input.grenadeHold;
}

// Copies stance, walk and fall from the motor. Most fields go over unchanged under the same name.
void ReadMotor(const FPSRigidBodyWalker& walker, WeaponBehavior::RigReadings& rig) {
    rig.crouched = walker.crouched;
    rig.prone = walker.prone;
    rig.sprintActive = walker.sprintActive;
    rig.sprintReload = walker.sprintReload;
    rig.holdingObject = walker.holdingObject;
    rig.moving = walker.moving;
    rig.jumping = walker.jumping;
    rig.grounded = walker.grounded;
    rig.fallingDistance = walker.fallingDistance;
    rig.forwardSprintOnly = walker.forwardSprintOnly;
    rig.cancelSprint = walker.cancelSprint;
    rig.hideWeapon = walker.hideWeapon;
    // Climbing alone doesn't lower the gun; the motor must also ask for it.
    rig.climbLowered = walker.climbing && walker.lowerGunForClimb;
    rig.proneRisen = walker.proneRisen;
    rig.midPos = walker.midPos;
    rig.standingCamHeight = walker.standingCamHeight;
    rig.inputX = walker.inputX;
    rig.inputY = walker.inputY;
}
}  // namespace

// A missing component leaves its part of the rig as the caller passed it in, so old values survive
// there. The zoom comes straight from the player and is refreshed on every call.
void WeaponBehavior::ReadRigOf(const FPSPlayer& player, RigReadings& rig) {
    if (const InputControl* input = player.InputComponent.get()) ReadButtons(*input, rig);
    if (const FPSRigidBodyWalker* walker = player.FPSWalkerComponent.get()) ReadMotor(*walker, rig);
    rig.zoomed = player.zoomed;
    // This inputY is the look's pitch, which UpdateOffhandMelee compares with its downward limit.
    // It has nothing to do with the walker's inputY, the walk input stored in rig.inputY.
    if (const SmoothMouseLook* look = player.MouseLookComponent.get()) rig.lookPitch = look->inputY;
    if (const CameraControl* camera = player.CameraControlComponent.get())
        rig.cameraRotating = camera->rotating;
}
