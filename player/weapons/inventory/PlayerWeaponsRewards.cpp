// The level-start reward guns and the level-end lucky gun: guns the player does not own yet.
#include "menu/LevelSelectionNew.h"
#include "platform/math/Random.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/inventory/WeaponSlots.h"

namespace {
constexpr int kCardsShown = 3;
constexpr float kPanelDelay = 0.5f;
constexpr float kCardDelay = 0.1f;
}  // namespace

// Gathers guns the player lacks from the slot range of the mode, both ends included, and starts
// dealing cards if there are enough. Other modes return with the list untouched.
void PlayerWeapons::CheckForRewardedGun() {
    const bool sniper = LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER;
    const int first = sniper ? WeaponSlots::kFirstSniperSlot : 0;
    const int last = sniper ? WeaponSlots::kLastSniperSlot : WeaponSlots::kAssaultGuns;
    const bool campaign = LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT ||
                          LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE || sniper;
    if (!campaign) return;
    // The list is not cleared: a second look appends the guns still not owned once more.
    for (int slot = first; slot <= last; ++slot)
        if (WeaponAt(slot) && !Owns(slot)) rewardGun.push_back(weaponOrder[static_cast<std::size_t>(slot)]);
    // Each card takes one entry out of the list, so fewer than three could not fill the panel.
    // With two candidates nothing is shown, but they stay in the list for the lucky gun.
    if (static_cast<int>(rewardGun.size()) < kCardsShown) return;
    if (hooks.enableLevelStartGunsRewardPanel) hooks.enableLevelStartGunsRewardPanel();
    // Starts a chain in which each step schedules the next: the cards come about 0.5, 0.6 and 0.7
    // seconds from now.
    Invoke("GunObject1", kPanelDelay);
}

void PlayerWeapons::TakeRewardCandidate(int card, Ref<GameObject>& into) {
    if (rewardGun.empty()) return;
    // The upper bound is exclusive: with 5 candidates the pick is 0 to 4.
    const int pick = Random::Range(0, static_cast<int>(rewardGun.size()));
    into = rewardGun[static_cast<std::size_t>(pick)];
    // The drawn entry is removed, so the next card cannot draw it again.
    rewardGun.erase(rewardGun.begin() + pick);
    const WeaponBehavior* weapon = into ? into->GetComponent<WeaponBehavior>() : nullptr;
    if (weapon && hooks.showRewardCard) hooks.showRewardCard(card, weapon->PrefIndex);
}

void PlayerWeapons::GunObject1() {
    TakeRewardCandidate(0, Gun1);
    Invoke("GunObject2", kCardDelay);
}

void PlayerWeapons::GunObject2() {
    TakeRewardCandidate(1, Gun2);
    Invoke("GunObject3", kCardDelay);
}

void PlayerWeapons::GunObject3() {
    TakeRewardCandidate(2, Gun3);
}

void PlayerWeapons::AssignRewardGunNum(int gunIndex) {
    GunNumber = gunIndex;
    if (hooks.showLevelStartRewardButton) hooks.showLevelStartRewardButton();
}

void PlayerWeapons::AssignSelectedGun(int card) {
    selectedRewardCard = card;
    // Shows the marker of the chosen card and hides the others; an index matching no card hides
    // them all.
    for (std::size_t k = 0; k < StartSelectedGun.size(); ++k)
        if (StartSelectedGun[k]) StartSelectedGun[k]->SetActive(static_cast<int>(k) == card);
}

void PlayerWeapons::CheckLevelEndLuckyGun() {
    CheckForRewardedGun();
    if (rewardGun.empty()) {
        if (hooks.disableLevelEndSuccessRewardPanel) hooks.disableLevelEndSuccessRewardPanel();
        return;
    }
    // The lucky gun is copied from the list without being removed, unlike a card.
    LuckyGun = rewardGun[static_cast<std::size_t>(Random::Range(0, static_cast<int>(rewardGun.size())))];
    if (const WeaponBehavior* weapon = LuckyGun ? LuckyGun->GetComponent<WeaponBehavior>() : nullptr)
        GunNumber = weapon->PrefIndex;
}
