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
};
