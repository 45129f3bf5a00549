#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

/// Aiming and the view model's zoom. So far the zoom mode and the reload flag the player body reads;
/// the view-model motion fills it in.
class Ironsights : public Behaviour {
public:
    /// How the zoom button behaves: held, toggled, or toggled with a release after a long hold.
    enum zoomModeType { hold = 0, toggle = 1, both = 2 };
    zoomModeType zoomMode = both;
    /// The weapon in hand is reloading.
    bool reloading = false;

    // Read and written by the input and the camera (the view-model motion fills in their behaviour).
    /// Field of view of the view model when not zoomed (the cover mode narrows it while firing).
    float defaultFov = 55.0f;
    /// Speed roll and bob return to neutral, on foot and under water.
    float rollReturnSpeed = 4.0f;
    float rollReturnSpeedSwim = 2.0f;
    /// Camera roll per unit of strafe, walking and sprinting.
    float walkStrafeRoll = 1.0f;
    float sprintStrafeRoll = 2.0f;
    /// Camera roll per unit of sideways look: normal, in slow motion, under water.
    float lookRoll = 0.01f;
    float btLookRoll = 0.01f;
    float swimLookRoll = 0.01f;
    /// This frame's sideways look of the view model, and the landing dip it takes from the camera.
    float side = 0.0f;
    float jumpAmt = 0.0f;
    /// The drop of the view model while the gun is lowered for a climb (the weapon in hand writes it).
    float climbMove = 0.0f;
    /// The bob's current angles of the view model (its z tilts the weapon's roll).
    Vector3 weapAngleBobAmt;
};
