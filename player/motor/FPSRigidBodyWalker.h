#pragma once
#include "platform/core/Behaviour.h"

/// The player's motor. So far the stance and input members the player body reads and writes; walking,
/// jumping, crouching and swimming fill it in.
class FPSRigidBodyWalker : public Behaviour {
public:
    /// Crawling while prone; the weapon is lowered (sprinting, climbing).
    bool proneMove = false;
    bool hideWeapon = false;
    /// Speed factor (bullet time speeds the player up to keep pace).
    float moveSpeedMult = 1.0f;
    /// The player is under water and out of air.
    bool drowning = false;
    /// Movement input, -1..1, and a request to stop sprinting.
    float inputX = 0.0f;
    float inputY = 0.0f;
    bool cancelSprint = false;

    // --- Read by the camera (declared with the camera; the motor's work writes them) ---
    /// Eye height above the body's origin, and the smoothing time the camera follows it with.
    float midPos = 0.7f;
    float camDampSpeed = 0.1f;
    /// Sideways offset of the eye while leaning (metres, + right) and the lean's roll share (-1..1).
    float leanPos = 0.0f;
    float leanAmt = 0.0f;
    /// Stance and movement.
    bool crouched = false;
    bool prone = false;
    bool moving = false;
    bool sprintActive = false;
    bool swimming = false;
    /// Airborne: a jump under way, on the ground, and the height fallen since leaving the ground.
    bool jumping = false;
    bool grounded = true;
    float fallingDistance = 0.0f;
    /// The capsule's height standing, and now.
    float standingCapsuleheight = 2.0f;
    float capsuleHeight = 2.0f;
    // --- end of the camera's block ---
};
