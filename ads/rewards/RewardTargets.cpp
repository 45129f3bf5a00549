/*
 * Holds the storage for the callbacks through which the reward dispatcher reaches the game's
 * screens, and empties them on a reset. The reset is registered during static initialisation, so a
 * StaticReset run can drop callbacks whose captures may refer to screens that no longer exist.
 */
#include "ads/rewards/RewardTargets.h"

#include "platform/core/StaticReset.h"

std::function<bool()> RewardTargets::weaponStoreOpen;
std::function<void()> RewardTargets::showStoreAssaultGuns;
std::function<bool()> RewardTargets::modeSelectionOpen;
std::function<void()> RewardTargets::skipDailyTimer;
std::function<int*()> RewardTargets::loadoutGift;
std::function<RewardTargets::FreeRewardsOffer*()> RewardTargets::freeRewards;
std::function<void()> RewardTargets::showFreeRewardPanel;
std::function<void()> RewardTargets::showAdsSeenCount;
std::function<void()> RewardTargets::updateCurrency;
std::function<void()> RewardTargets::useAdrenalineShot;
std::function<void(int)> RewardTargets::showRewardGunCard;
std::function<void()> RewardTargets::levelStartGun;
std::function<void(int)> RewardTargets::levelEndLuckyBox;
std::function<void()> RewardTargets::returningPlayerGun;

// Each target defined above needs its line here; one left out would keep its old callback after a
// reset.
void RewardTargets::Reset() {
    weaponStoreOpen = nullptr;
    showStoreAssaultGuns = nullptr;
    modeSelectionOpen = nullptr;
    skipDailyTimer = nullptr;
    loadoutGift = nullptr;
    freeRewards = nullptr;
    showFreeRewardPanel = nullptr;
    showAdsSeenCount = nullptr;
    updateCurrency = nullptr;
    useAdrenalineShot = nullptr;
    showRewardGunCard = nullptr;
    levelStartGun = nullptr;
    levelEndLuckyBox = nullptr;
    returningPlayerGun = nullptr;
}

namespace {
// The comma operator runs Register for its effect and yields true as the constant's initialiser.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("RewardTargets", [] { RewardTargets::Reset(); }), true);
}  // namespace
