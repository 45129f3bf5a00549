#include "ai/core/AIHooks.h"

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "player/FPSPlayer.h"

namespace CombatAI {

namespace {
// Outside a campaign level (a bot match has no campaign manager) the level is never won.
bool CampaignLevelCompleted() {
    const GameManager* manager = GameManager::Instance.get();
    return manager && manager->isLevelCompleted;
}

bool HurtPlayer(GameObject& holder, float damage) {
    FPSPlayer* player = holder.GetComponent<FPSPlayer>();
    if (!player) return false;
    player->ApplyDamage(damage);
    return true;
}
}  // namespace

std::function<bool()> AIHooks::isLevelCompleted = CampaignLevelCompleted;
std::function<bool(GameObject&, float)> AIHooks::applyPlayerDamage = HurtPlayer;
std::function<void()> AIHooks::forceLevelFail;

namespace {
const bool registered = (StaticReset::Register("CombatAI::AIHooks",
                                               [] {
                                                   AIHooks::isLevelCompleted = CampaignLevelCompleted;
                                                   AIHooks::applyPlayerDamage = HurtPlayer;
                                                   AIHooks::forceLevelFail = nullptr;
                                               }),
                         true);
}  // namespace

}  // namespace CombatAI
