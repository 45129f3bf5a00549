#pragma once
#include <functional>

class Behaviour;
struct Vector3;

/// What the player's hits ask of the campaign level manager for the last enemy's finishes; the level
/// manager puts its own in, tests theirs. Unset hooks do nothing (or answer that nobody counts enemies).
struct HitHooks {
    /// Enemies of the campaign level still to kill; below 0 when no level counts them.
    static std::function<int()> enemiesLeft;
    /// The bullet camera rides the last shot to this point.
    static std::function<void(const Vector3& point)> showLastBullet;
    /// Starts, as a routine on `host`, the level's forced end: after a while of real time the level is
    /// completed unless it has been completed or failed meanwhile.
    static std::function<void(Behaviour& host)> forceEndGame;
    /// Hides the campaign's gameplay HUD.
    static std::function<void()> hideGamePlayPanel;
    /// Switches off every enemy gun of the scene, so nobody shoots the player during a finish.
    static std::function<void()> deactivateEnemyGuns;

    static int EnemiesLeft() { return enemiesLeft ? enemiesLeft() : -1; }
};
