#pragma once

/// How a Sniper level's soldiers stand at the start and answer the player's shots.
struct SniperLevels {
    enum StartStates { isStatic = 0, isWalking = 1, isSitting = 2, isDelayedRetaliate = 3, isRunning = 4 };
    enum BulletReactions { alert = 0, retaliate = 1, run = 2, none = 3 };

    StartStates start = isStatic;
    /// The reaction to the player's first shot, and to his later ones.
    BulletReactions firstBullet = alert;
    BulletReactions secondBullet = alert;
    /// Seconds before soldiers shoot back.
    float retaliateDelay = 0.0f;
};
