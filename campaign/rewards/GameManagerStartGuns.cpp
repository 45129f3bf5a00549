// The level-start offer of a gun for a rewarded ad: the panel, its time stop, the paid gun and its
// success panel.
#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LevelRecordRules.h"
#include "campaign/rewards/GunRewardFacts.h"
#include "menu/LevelSelectionNew.h"
#include "platform/time/Time.h"
#include "player/weapons/PlayerWeapons.h"

using HudActions::SetInteractable;
using HudActions::Show;

namespace {
constexpr float kStartOfferStopsTime = 2.0f;
constexpr float kAfterSuccessPanel = 2.0f;

// Locks or unlocks the gun buttons and the watch button together, so the offer cannot be asked for
// twice while an ad is pending.
void SetOfferButtons(GameManager& manager, bool interactable) {
    for (const Ref<GameObject>& button : manager.hud.gunOfferButtons)
        SetInteractable(button, interactable);
    SetInteractable(manager.hud.LevelStartRewardButton, interactable);
}
}  // namespace

// Does nothing outside the campaign modes and their start-gun levels. Otherwise the panel comes up
// with the HUD hidden while the game still runs, and time stops two seconds later.
void GameManager::EnableLevelStartGunsRewardPanel() {
    const int mode = LevelSelectionNew::modeSelection;
    if (!CampaignMode::IsCampaign(mode) ||
        !LevelRecordRules::IsStartGunLevel(mode, GunRewardFacts::CurrentLevel()))
        return;
    Show(LevelStartGunsPanel, true);
    GunRewardFacts::ShowHud(*this, false);
    // Methods are invoked by their name as text, so renaming one means changing the string here
    // and in CancelInvoke too.
    Invoke("TimeScaleToZero", kStartOfferStopsTime);
}

void GameManager::TimeScaleToZero() {
    Show(CloseLevelStartRewardBtn, true);
    Time::timeScale = 0.0f;
}

void GameManager::WatchStartLevelGunsAd() {
    AdsManager* ads = AdsManager::Instance();
    // The name has to be set before the ad is shown, because the payment is chosen by it.
    if (ads) ads->rewardedAdName = "LevelStartRewardedGun";
    SetOfferButtons(*this, false);
    HudActions::Click();
    if (!ads) {
        SetOfferButtons(*this, true);
        return;
    }
    // The reward dispatcher pays a watched ad by its name; one closed unpaid leaves the offer open.
    ads->ShowRewardedAd([self = Ref<GameManager>(this)](bool watched) {
        // A watched ad leaves the buttons locked, since the reward closes the panel. The Ref is
        // tested because the manager may be gone when the ad closes.
        if (self && !watched) SetOfferButtons(*self, true);
    });
}

// Records the gun in the store first, then puts it in the player's hands if the weapons exist.
// Without PlayerWeapons the gun number falls back to 0.
void GameManager::GetLevelStartGunReward() {
    PlayerWeapons* weapons = PlayerWeapons::instance.get();
    const int gun = weapons ? weapons->GunNumber : 0;
    GunRewardFacts::OwnAndEquip(gun);
    if (weapons) {
        // Weapon slots run one ahead of gun numbers: gun 7 sits in slot 8. The slot is marked as
        // owned before StartSelectWeapon is asked to switch to it below.
        if (WeaponBehavior* weapon = weapons->WeaponAt(gun + 1)) weapon->haveWeapon = true;
    }
    Show(LevelStartGunsPanel, false);
    Show(hud.SuccessLevelStartPanel, true);
    if (hud.SuccessLevelStartText) hud.SuccessLevelStartText->SetText(GunRewardFacts::UnlockedText(gun));
    if (weapons) weapons->StartSelectWeapon(gun + 1, false, false);
    if (GunRewardFacts::PausesAfterStartOffer()) {
        // Returns without scheduling the timer, which would otherwise restart the game under the
        // open success panel. Closing that panel resumes time.
        Time::timeScale = 0.0f;
        return;
    }
    Time::timeScale = 1.0f;
    Invoke("SetTimeAfterHeadStartPanel", kAfterSuccessPanel);
}

void GameManager::DisabeLevelStartSuccessRewardPanel() {
    Show(hud.SuccessLevelStartPanel, false);
    GunRewardFacts::ShowHud(*this, true);
    Time::timeScale = 1.0f;
    // The paused level has no later check: time simply runs on from here. Other levels look again
    // after two seconds.
    if (!GunRewardFacts::PausesAfterStartOffer()) Invoke("SetTimeAfterHeadStartPanel", kAfterSuccessPanel);
    HudActions::BackClick();
}

void GameManager::DisableLevelStartGunRewardPanel() {
    // Closed before its time stop: the stop must not come after the panel has gone.
    CancelInvoke("TimeScaleToZero");
    Time::timeScale = 1.0f;
    Show(LevelStartGunsPanel, false);
    GunRewardFacts::ShowHud(*this, true);
    HudActions::BackClick();
}

// Decides the speed at the moment the timer fires, so an objectives panel opened in the meantime
// keeps the game stopped.
void GameManager::SetTimeAfterHeadStartPanel() {
    Time::timeScale = ObjectivesPanel && ObjectivesPanel->activeSelf() ? 0.0f : 1.0f;
}

// Claiming and closing take the same path: both hide the panel and start AfterRewards, so the
// sequence goes on either way.
void GameManager::ClaimGunsReward() {
    Show(hud.gunsRewardsPanel, false);
    StartCoroutine("AfterRewards", AfterRewards());
}

void GameManager::CloseGunsRewardsPanel() {
    Show(hud.gunsRewardsPanel, false);
    StartCoroutine("AfterRewards", AfterRewards());
}
