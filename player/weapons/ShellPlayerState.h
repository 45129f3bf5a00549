#pragma once
#include "platform/math/Vector3.h"

/// What a spent shell still riding on the weapon needs to know about the player to decide when it lets
/// go; the player's rig writes it each frame.
struct ShellPlayerState {
    /// Riding a moving platform.
    bool playerParented = false;
    bool bulletTimeActive = false;
    bool dzAiming = false;
    /// A weapon switch is running.
    bool switching = false;
    bool sprinting = false;
    bool cancelSprint = false;
    bool prone = false;
    bool moving = false;
    bool canRun = false;
    Vector3 velocity;
    /// Seconds a shell stays with the weapon: normally, in bullet time, while dead-zone aiming.
    float shellParentTime = 0.5f;
    float shellBtParentTime = 0.5f;
    float shellDzParentTime = 0.5f;
};
