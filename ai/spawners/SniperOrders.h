#pragma once

namespace CombatAI {

/// What a Sniper level tells the soldiers of its wave spawner: how they stand when they arrive, how
/// they react to the player's first and later shots, and the delay of a delayed retaliation. The level
/// set-up copies it from the level's record.
struct SniperOrders {
    /// Opening posture; the flags are read in this order and several may hold.
    bool isStatic = false;
    bool isWalking = false;
    bool isRunning = false;
    bool isSitting = false;
    bool isDelayedRetaliate = false;
    /// A reaction to a shot of the player.
    enum class Reaction { none = 0, run = 1, retaliate = 2, alert = 3 };
    Reaction firstBullet = Reaction::none;
    Reaction secondBullet = Reaction::none;
    /// Seconds before a delayed retaliation.
    float retaliateDelay = 0.0f;
};

}  // namespace CombatAI
