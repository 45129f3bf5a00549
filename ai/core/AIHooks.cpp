/*
 * Supplies the default answers for the AI's hooks, so agents can ask about the level, the player
 * and their guns without knowing the managers behind them. Each hook is a static function object.
 * The campaign defaults look up the current GameManager on every call and do nothing, or answer
 * no, when there is none. The gun defaults go through one shared lookup that finds the soldier's
 * GunScript. Defaults is registered with StaticReset so that replaced hooks can be put back.
 */
#include "ai/core/AIHooks.h"

#include <algorithm>

#include "ai/HealthScript.h"
#include "ai/guns/GunScript.h"
#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"

namespace CombatAI {

namespace {
// Outside a campaign level (a bot match has no campaign manager) the level is never won.
bool CampaignLevelCompleted() {
    const GameManager* manager = GameManager::Instance.get();
    return manager && manager->isLevelCompleted;
}

// The FPSPlayer component decides whether the holder is the player. False means nothing was hurt,
// so the caller can treat the object as something else.
bool HurtPlayer(GameObject& holder, float damage) {
    FPSPlayer* player = holder.GetComponent<FPSPlayer>();
    if (!player) return false;
    player->ApplyDamage(damage);
    return true;
}

// The slot is checked against both ends before the cast to size_t, since a negative slot would
// otherwise become a huge index.
void CountObjective(int slot) {
    GameManager* manager = GameManager::Instance.get();
    if (manager && slot >= 0 && slot < GameManager::totalCount) manager->objectiveStats[size_t(slot)] += 1;
}

// The gun the soldier's health was given, else the one on its object.
GunScript* GunOfAgent(const HealthScript& agent) {
    // The cast gives null both for an unset gun and for one of another type, and either case falls
    // through to the component lookup.
    if (auto* gun = dynamic_cast<GunScript*>(agent.gunScript.get())) return gun;
    return agent.gameObject().GetComponent<GunScript>();
}

AgentGun CarriedGun(const HealthScript& agent) {
    const GunScript* gun = GunOfAgent(agent);
    if (!gun) return {};
    return {gun->currentWeapon, gun->isSniper, gun->GetCurrentGun()};
}

void HideCarriedGun(HealthScript& agent) {
    if (GunScript* gun = GunOfAgent(agent)) gun->HideWeapon();
}

// The level being played: the campaign manager's, else the one the menu stored.
int StoredLevel() {
    if (const GameManager* manager = GameManager::Instance.get())
        if (manager->levelIndexAnalytics > 0) return manager->levelIndexAnalytics;
    // Levels count from 1, so a stored 0 or a negative number is raised to 1.
    return std::max(1, PlayerPrefs::GetInt("currentLevel", 1));
}

// A soldier's death, a loss and a head shot count for the campaign level being played, if any.
void CampaignEnemyKilled() {
    if (GameManager* manager = GameManager::Instance.get()) manager->OnEnemyKilled();
}
void CampaignLevelFail() {
    if (GameManager* manager = GameManager::Instance.get()) manager->ForceLevelFail();
}
void CampaignHeadShot() {
    if (GameManager* manager = GameManager::Instance.get()) manager->ShowHeadShotAnim();
}

// Must stay in step with the initial values below: a hook added there but not here would keep a
// test's replacement after a reset. The hooks set to nullptr are the ones that start out empty.
void Defaults() {
    AIHooks::isLevelCompleted = CampaignLevelCompleted;
    AIHooks::applyPlayerDamage = HurtPlayer;
    AIHooks::forceLevelFail = CampaignLevelFail;
    AIHooks::onEnemyKilled = CampaignEnemyKilled;
    AIHooks::countObjective = CountObjective;
    AIHooks::dropGun = nullptr;
    AIHooks::dropHealth = nullptr;
    AIHooks::dropGrenade = nullptr;
    AIHooks::campaignLevel = StoredLevel;
    AIHooks::showHeadShot = CampaignHeadShot;
    AIHooks::agentGun = CarriedGun;
    AIHooks::hideAgentGun = HideCarriedGun;
    AIHooks::markerForceDelay = nullptr;
}
}  // namespace

std::function<bool()> AIHooks::isLevelCompleted = CampaignLevelCompleted;
std::function<bool(GameObject&, float)> AIHooks::applyPlayerDamage = HurtPlayer;
std::function<void()> AIHooks::forceLevelFail = CampaignLevelFail;
std::function<void()> AIHooks::onEnemyKilled = CampaignEnemyKilled;
std::function<void(int)> AIHooks::countObjective = CountObjective;
std::function<void(int, Transform*)> AIHooks::dropGun;
std::function<void(Transform&)> AIHooks::dropHealth;
std::function<void(Transform&)> AIHooks::dropGrenade;
std::function<int()> AIHooks::campaignLevel = StoredLevel;
std::function<void()> AIHooks::showHeadShot = CampaignHeadShot;
std::function<AgentGun(const HealthScript&)> AIHooks::agentGun = CarriedGun;
std::function<void(HealthScript&)> AIHooks::hideAgentGun = HideCarriedGun;
std::function<void()> AIHooks::markerForceDelay;

namespace {
// The comma expression exists to run the registration during static initialisation; the flag
// itself carries no information.
const bool registered = (StaticReset::Register("CombatAI::AIHooks", Defaults), true);
}  // namespace

}  // namespace CombatAI
