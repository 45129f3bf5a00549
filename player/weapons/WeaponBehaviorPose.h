#pragma once
// The pose gate: whether the player's stance lets the weapon in hand shoot this frame.

/// What the gate reads of the motor, the buttons and the weapon.
struct PoseReadings {
    bool hidden = false;
    /// The motor lowers the gun on a ladder or ledge.
    bool climbLowered = false;
    bool sprinting = false;
    bool prone = false;
    bool reloading = false;
    /// The motor lets this weapon reload while sprinting.
    bool sprintReload = false;
    bool crouched = false;
    /// Zoomed with a gun (a melee weapon's zoom is no aim).
    bool zoomedGun = false;
    bool cancelSprint = false;
    bool airborneJumping = false;
    float fallingDistance = 0.0f;
    bool fireHold = false;
    float horizontalInput = 0.0f;
    float verticalInput = 0.0f;
    bool forwardSprintOnly = false;
    bool moving = false;
};

/// The gate's answer: the normal pose; standing still in the sprint pose (or hidden, not climbing), which
/// may shoot too; held back by the sprint; held back by a gun lowered for a climb.
enum class PoseGateResult { Normal, Recover, Sprinting, Lowered };

/// The pose gate of one frame.
PoseGateResult PoseGate(const PoseReadings& pose);

/// Whether the player moves in the sense of the sprint pose (forward only for a forward-only sprint, any
/// direction crawling prone).
bool SprintPoseMoving(const PoseReadings& pose);
