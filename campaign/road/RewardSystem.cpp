/*
 * Multiplies the level's gold and secret points by the zone under the needle, writes the products
 * to two labels, and pays from those labels after a rewarded ad. The label text is the only record
 * of the chosen multiple, so the needle is stopped before the ad is requested and again before the
 * text is read. The payment goes to the store first, then the game manager shows it.
 */
#include "campaign/road/RewardSystem.h"

#include <cmath>
#include <limits>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/road/RewardAmounts.h"
#include "campaign/road/RewardMultiplier.h"
#include "menu/MenuKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

Ref<RewardSystem> RewardSystem::_instacne;

namespace {
// Whole units of a shown amount, held within what the store's integers take.
int WholeUnits(float amount) {
    // Half the int range, about 1.07 billion, leaves room to add the payment to a balance. The
    // fraction is dropped: 262.5 pays 262.
    constexpr float kLimit = float(std::numeric_limits<int>::max() / 2);
    return int(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, amount))));
}
}  // namespace

void RewardSystem::Start() {
    _instacne = this;
    if (GameManager* manager = GameManager::Instance.get()) {
        tempGold = manager->gold;
        tempSP = manager->sp;
    }
}

void RewardSystem::OnDestroy() {
    // Cleared only while it still points here, so a newer bar that has registered itself stays.
    if (_instacne.get() == this) _instacne = nullptr;
}

void RewardSystem::OnRectEnter(RectTransform& zone) {
    const auto* zoneMultiplier = zone.GetComponent<RewardMultiplier>();
    if (!zoneMultiplier) return;
    const float multiplier = zoneMultiplier->multiplier;
    if (rewardToShowGold) rewardToShowGold->SetText(RewardAmounts::Format(multiplier * float(tempGold)));
    if (rewardToShowSP) rewardToShowSP->SetText(RewardAmounts::Format(multiplier * float(tempSP)));
}

void RewardSystem::StopNeedle() {
    if (handAnim) handAnim->SetEnabled(false);
}

void RewardSystem::GetTheReward() {
    StopNeedle();
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardedLoaded()) return;
    Ref<RewardSystem> self = this;
    // Paid only for an ad watched to the end; a skipped one leaves the bar stopped and unpaid.
    ads->ShowRewardedAd([self](bool watched) {
        if (watched && self) self->RewardImplementation();
    });
}

void RewardSystem::RewardImplementation() {
    StopNeedle();
    const auto gold = RewardAmounts::Parse(rewardToShowGold ? rewardToShowGold->text() : std::string());
    const auto secret = RewardAmounts::Parse(rewardToShowSP ? rewardToShowSP->text() : std::string());
    // Both labels are checked before the first write, so one unreadable amount pays neither.
    if (!gold || !secret) {
        Debug::LogError("Failed to parse reward values.");
        return;
    }
    const int paidGold = WholeUnits(*gold);
    const int paidSecret = WholeUnits(*secret);
    PlayerPrefs::SetInt(MenuKeys::Gold, PlayerPrefs::GetInt(MenuKeys::Gold) + paidGold);
    PlayerPrefs::SetInt(MenuKeys::SecretPoints, PlayerPrefs::GetInt(MenuKeys::SecretPoints) + paidSecret);
    // These two keys hold this payment alone, not the balance; DoubleReward reads them, so they
    // are written before that call.
    PlayerPrefs::SetInt("OnlyShowGOld", paidGold);
    PlayerPrefs::SetInt("OnlyShowSp", paidSecret);
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    if (manager->MultipleReward) manager->MultipleReward->SetActive(false);
    manager->DoubleReward();
}
