#include "player/weapons/hits/HitHooks.h"

#include "platform/core/StaticReset.h"

std::function<int()> HitHooks::enemiesLeft;
std::function<void(const Vector3&)> HitHooks::showLastBullet;
std::function<void(Behaviour&)> HitHooks::forceEndGame;
std::function<void()> HitHooks::hideGamePlayPanel;
std::function<void()> HitHooks::deactivateEnemyGuns;

namespace {
const bool registered = (StaticReset::Register("HitHooks",
                                               [] {
                                                   HitHooks::enemiesLeft = nullptr;
                                                   HitHooks::showLastBullet = nullptr;
                                                   HitHooks::forceEndGame = nullptr;
                                                   HitHooks::hideGamePlayPanel = nullptr;
                                                   HitHooks::deactivateEnemyGuns = nullptr;
                                               }),
                         true);
}  // namespace
