#pragma once
#include <functional>

/// What the bullet camera asks of the level's HUD: the enemy markers go while the bullet flies. Unset:
/// nothing to hide.
struct BulletCamHooks {
    static std::function<void()> hideEnemyMarkers;
};
