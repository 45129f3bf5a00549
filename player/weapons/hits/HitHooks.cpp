/*
 * Gives the hit hooks their defaults, which look up the GameManager at each call and act only
 * while it runs a campaign level. Otherwise the enemy count is -1 and the other defaults do
 * nothing. StaticReset puts the same set back after something has replaced a hook.
 */
#include "player/weapons/hits/HitHooks.h"

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace {
// The campaign level being played answers for its enemies; elsewhere nobody counts them.
GameManager* Level() {
    GameManager* manager = GameManager::Instance.get();
    return manager && manager->runsCampaignLevel ? manager : nullptr;
}
int LevelEnemiesLeft() {
    const GameManager* manager = Level();
    // With 12 enemies and 11 killed this gives 1, the last-enemy case. -1 stays distinct from 0,
    // which means all are dead.
    return manager ? manager->totalEnemies - manager->enemyKilled : -1;
}
void LevelShowLastBullet(const Vector3& point) {
    if (GameManager* manager = Level()) manager->ShowLastBullet(point);
}
// The forced end runs on the level manager, which outlives the shot that started it.
void LevelForceEndGame(Behaviour&) {
    if (GameManager* manager = Level()) manager->ForceEndGame();
}
void LevelHideGamePlayPanel() {
    if (GameManager* manager = Level())
        if (GameObject* panel = manager->gamePlayPanel.get()) panel->SetActive(false);
}
}  // namespace

std::function<int()> HitHooks::enemiesLeft = LevelEnemiesLeft;
std::function<void(const Vector3&)> HitHooks::showLastBullet = LevelShowLastBullet;
std::function<void(Behaviour&)> HitHooks::forceEndGame = LevelForceEndGame;
std::function<void()> HitHooks::hideGamePlayPanel = LevelHideGamePlayPanel;
// Starts empty, so callers must test it before calling.
std::function<void()> HitHooks::deactivateEnemyGuns;

namespace {
const bool registered = (StaticReset::Register("HitHooks",
                                               [] {
                                                   // Keep this list in step with the initial values
                                                   // above, or a replaced hook survives the reset.
                                                   HitHooks::enemiesLeft = LevelEnemiesLeft;
                                                   HitHooks::showLastBullet = LevelShowLastBullet;
                                                   HitHooks::forceEndGame = LevelForceEndGame;
                                                   HitHooks::hideGamePlayPanel = LevelHideGamePlayPanel;
                                                   HitHooks::deactivateEnemyGuns = nullptr;
                                               }),
                         true);
}  // namespace
