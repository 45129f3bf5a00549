#pragma once
#include "platform/math/Vector3.h"

struct GunData;

/// How one weapon sits and moves in front of the camera: its poses (offsets from the weapon pivot, in
/// metres), the scales of its bob per gait, its sway and the sideways lag while strafing.
struct WeaponViewNumbers {
    Vector3 unzoomPosition = Vector3(-0.02f, 0.0127f, 0.0f);
    Vector3 zoomPosition = Vector3(-0.07f, 0.032f, 0.0f);
    /// Held ready to stab an unaware enemy from behind.
    Vector3 backstabPosition = Vector3(-0.07f, 0.032f, 0.0f);
    /// Sprint offsets (x sideways, y up); z is unused.
    Vector3 sprintPosition = Vector3(0.075f, 0.0075f, 0.0f);
    float crouchYPosition = -0.005f;
    float crouchXPosition = -0.005f;
    /// Height offsets while walking, upright and crouched.
    float walkYPosition = -0.008f;
    float crouchWalkYPosition = -0.01f;

    /// Scales of the walking bob per gait (position and angles).
    Vector3 walkBobPosition = Vector3(1, 1, 1);
    Vector3 walkBobAngles = Vector3(1, 1, 1);
    Vector3 sprintBobPosition = Vector3(1, 1, 1);
    Vector3 sprintBobAngles = Vector3(1, 1, 1);
    Vector3 crouchBobPosition = Vector3(1, 1, 1);
    Vector3 crouchBobAngles = Vector3(1, 1, 1);
    Vector3 proneBobPosition = Vector3(1, 1, 1);
    Vector3 proneBobAngles = Vector3(1, 1, 1);
    Vector3 zoomBobPosition = Vector3(1, 1, 1);
    Vector3 zoomBobAngles = Vector3(1, 1, 1);

    /// Swing of the weapon behind camera turns, unzoomed and zoomed.
    float swayAmountUnzoomed = 1.0f;
    float swayAmountZoomed = 1.0f;
    /// The slow breathing sway while standing: on land, under water, aiming.
    float idleSwayAmt = 1.0f;
    float swimIdleSwayAmt = 1.0f;
    float zoomIdleSwayAmt = 1.0f;
    /// Sideways lag per unit of strafe, unzoomed, zoomed and sprinting.
    float strafeSideUnzoom = 0.5f;
    float strafeSideZoom = 0.2f;
    float strafeSideSprint = 0.2f;
};

/// The view numbers a gun of the gun table carries.
WeaponViewNumbers ViewNumbersOf(const GunData& gun);
