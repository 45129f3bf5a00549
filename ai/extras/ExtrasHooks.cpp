/*
 * Supplies the default answers behind the hooks and puts them back on a static reset. The defaults
 * look the managers up at each call, so a manager that is absent simply means not ended, or no
 * grant.
 */
#include "ai/extras/ExtrasHooks.h"

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "platform/core/StaticReset.h"

namespace CombatAI {

namespace {
bool DefaultLevelEnded() {
    return GameManager::Instance && GameManager::Instance->isLevelCompleted;
}

void DefaultMatchGrant(ExtrasHooks::Grant grant) {
    if (grant == ExtrasHooks::Grant::Health && MultiPlayerManager::Instance)
        MultiPlayerManager::Instance->HealthPickUp();
}

void Restore() {
    ExtrasHooks::campaignLevelEnded = DefaultLevelEnded;
    ExtrasHooks::campaignGrant = nullptr;
    ExtrasHooks::matchGrant = DefaultMatchGrant;
}
}  // namespace

std::function<bool()> ExtrasHooks::campaignLevelEnded = DefaultLevelEnded;
std::function<void(ExtrasHooks::Grant)> ExtrasHooks::campaignGrant;
std::function<void(ExtrasHooks::Grant)> ExtrasHooks::matchGrant = DefaultMatchGrant;

namespace {
// The comma expression registers `Restore` during static initialisation; `true` only gives the
// constant a value.
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("ExtrasHooks", Restore), true);
}

}  // namespace CombatAI
