// The level-complete screen: its full-screen ad, the panel with its banners, at most one pop-up (a new gun
// or a newly opened mode), the buttons the pop-up chooses, and the short routine that follows.
#include <exception>
#include <string>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "campaign/hud/HudHooks.h"
#include "campaign/screens/CompletePopups.h"
#include "campaign/screens/LevelEndHooks.h"
#include "foundation/AutoQualityChooser.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

using HudActions::SetInteractable;
using HudActions::Show;

namespace {
constexpr float kCompleteFarClip = 1.0f;
constexpr float kButtonsWait = 0.15f;
constexpr float kRightBannerDelay = 1.0f;
constexpr int kRefreshRate = 60;

const char* PopupCaption(CompletePopup kind) {
    switch (kind) {
        case CompletePopup::Sniper:
            return "SNIPER MODE IS OPEN";
        case CompletePopup::CoverStrike:
            return "RIZIZ IRAZOD MODE IS OPEN";
        case CompletePopup::TDM:
            return "TEAM DEATHMATCH IS OPEN";
        case CompletePopup::FreeForAll:
            return "FREE FOR ALL IS OPEN";
        case CompletePopup::BR:
            return "BATTLE ROYALE IS OPEN";
        // None has no caption, and the gun's is put together with its name in ShowCompletePopups.
        default:
            return "";
    }
}

void SetCaption(const Ref<Text>& text, const std::string& caption) {
    if (text) text->SetText(caption);
}
}  // namespace

// The first call locks the buttons, clears the banners and asks for an ad; the ad's callback opens
// the panel, and OpenCompletePanel unlocks the buttons. Later calls, once the panel has opened,
// only show it again.
void GameManager::ShowLevelComplete() {
    const Ref<GameObject>* buttons[] = {&hud.nextButton,    &hud.tryNewModeButton, &hud.tryNewWeaponButton,
                                        &hud.loadoutButton, &restartButton,        &hud.homebutton_complete};
    // A reward offer that brings the screen back finds it open: it shows again, ready to leave.
    if (Once) {
        ShowPanel(levelCompletePanel);
        for (const Ref<GameObject>* button : buttons)
            SetInteractable(*button, true);
        return;
    }
    // Locked until OpenCompletePanel ends, so no press can leave the level while the ad step is
    // still running.
    for (const Ref<GameObject>* button : buttons)
        SetInteractable(*button, false);
    DisableLevelCompleteButtons();
    AdsManager* ads = AdsManager::Instance();
    // Asked once, here: AfterRewards later shows the two free-secret buttons but does not check
    // again whether a rewarded ad is loaded.
    const bool rewarded = ads && ads->IsRewardedLoaded();
    SetInteractable(hud.freeSecretVideoButton, rewarded);
    SetInteractable(hud.freeSecretVideoButton1, rewarded);
    HudActions::HideBanners();
    HudActions::SetFarClip(*this, kCompleteFarClip);
    isBannerLoaded = false;
    // The result is ignored, so the panel opens whether or not an ad was shown. The Ref makes a
    // callback that arrives after the manager is gone do nothing.
    ShowAdsOnCompletion([self = Ref<GameManager>(this)](bool) {
        if (self) self->OpenCompletePanel();
    });
}

void GameManager::ShowAdsOnCompletion(std::function<void(bool)> onShow) {
    // When this returns early, onShow is not called.
    if (AdShowing != 0) return;
    Debug::Log("ShowAdsOnCompletion_1");
    Debug::Log("ShowAdsOnCompletion_3");
    try {
        AdsManager* ads = AdsManager::Instance();
        // A level chosen for a native ad shows that or nothing, never an interstitial in its place.
        if (CanShowNative) {
            if (ads && ads->IsNativeLoaded(true))
                ads->ShowNativeFullScreen(onShow, 1.0f);
            else
                onShow(false);
            return;
        }
        // Passed as a copy, not moved, because the catch below may still need to call it.
        ShowInterAd(onShow);
    } catch (const std::exception& error) {
        Debug::Log(std::string("ShowAdsOnCompletion_ Catch exception: ") + error.what());
        // Further calls now stop at the first test for as long as this stays set. If onShow had
        // already run before the exception, Once keeps the second call from opening the panel
        // again.
        AdShowing = 1;
        onShow(false);
    }
}

void GameManager::ShowInterAd(std::function<void(bool)> onShow) {
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsInterstitialLoaded(false)) {
        ads->ShowInterstitial(false, 1.0f, std::move(onShow));
        return;
    }
    onShow(false);
}

// The complete-screen step: runs once, however many roads lead to it.
void GameManager::OpenCompletePanel() {
    if (Once) return;
    // Set before any other step, so a callback that comes back in here meanwhile returns at once.
    Once = true;
    ShowPanel(levelCompletePanel);
    isLayoutChange = HudActions::LayoutChangeSwitch();
    HudActions::LargeBottomBanner(isLayoutChange);
    Show(hud.completeButotns, true);
    Show(hud.homebutton_complete, true);
    HudActions::HideFade(*this);
    StartCoroutine("AfterRewards", AfterRewards());
    Invoke("ShowLargeBanner_LC", kRightBannerDelay);
    // Must come before ShowCompleteButtons, which reads the WeaponPopupShown key and the
    // isModePopupShown flag written here.
    ShowCompletePopups();
    ShowCompleteButtons();
    for (const Ref<GameObject>* button : {&hud.nextButton, &hud.tryNewModeButton, &hud.tryNewWeaponButton,
                                          &hud.loadoutButton, &restartButton, &hud.homebutton_complete})
        SetInteractable(*button, true);
}

// One pop-up at most is on the screen; only the one shown marks itself seen (and opens its mode), so a
// covered one comes up at a later completion.
void GameManager::ShowCompletePopups() {
    const int mode = LevelSelectionNew::modeSelection;
    const auto gun = CompletePopups::FindGunOffer(mode);
    const CompletePopup shown = CompletePopups::Shown(gun.has_value(), CompletePopups::LeadsToMode(mode),
                                                      CompletePopups::BotMatchReached());
    if (shown == CompletePopup::None) return;
    Show(hud.modePopupPanel, true);
    // Reading the gun below relies on Shown answering Weapon only when a gun was offered.
    if (shown == CompletePopup::Weapon) {
        // Sniper guns are numbered from 19 but weaponIndex counts from 0 within the class, so gun
        // 21 becomes 2. The seen key keeps the full number, SeenIndex_21.
        MainMenuManager::weaponIndex = mode == LevelSelectionNew::SNIPER ? gun->gun - 19 : gun->gun;
        PlayerPrefs::SetInt("SeenIndex_" + std::to_string(gun->gun), 1);
        PlayerPrefs::SetInt("WeaponPopupShown", 1);
        SetCaption(hud.modePopupText, "NEW GUN: " + gun->name);
        if (LevelEndHooks::showWeaponPopup) LevelEndHooks::showWeaponPopup(gun->gun, gun->name);
        return;
    }
    isModePopupShown = true;
    PlayerPrefs::SetInt(CompletePopups::PopupKey(shown), 1);
    SetCaption(hud.modePopupText, PopupCaption(shown));
    if (LevelEndHooks::showModePopup) LevelEndHooks::showModePopup(shown);
    PlayerPrefs::SetInt(CompletePopups::OpenKey(shown), 1);
}

void GameManager::ShowCompleteButtons() {
    if (PlayerPrefs::GetInt("WeaponPopupShown") == 1) {
        // The key serves one completion: left at 1 it would bring the new-gun button up again on a
        // later screen with no gun pop-up.
        PlayerPrefs::SetInt("WeaponPopupShown", 0);
        Show(hud.tryNewModeButton, false);
        Show(hud.loadoutButton, false);
        Show(hud.tryNewWeaponButton, true);
        // One run of ShowCompletePopups sets only one of the two marks, so both are set only when
        // one is left from earlier; the mode then wins the shared place.
        if (isModePopupShown) {
            Show(hud.tryNewModeButton, true);
            Show(hud.tryNewWeaponButton, false);
        }
        return;
    }
    if (isModePopupShown) {
        Show(hud.tryNewModeButton, true);
        Show(hud.loadoutButton, false);
    } else {
        Show(hud.tryNewModeButton, false);
        const int level = PlayerPrefs::GetInt(MenuKeys::CurrentLevel);
        // Levels 1 and 3 get no loadout button; there the place stays as it was.
        if (level == 2 || level > 3) Show(hud.loadoutButton, true);
    }
    Show(hud.tryNewWeaponButton, false);
}

Routine GameManager::AfterRewards() {
    if (isLevelFailed) {
        ShowLayoutBanner();
        co_return;
    }
    Show(hud.freeSecretVideoButton, true);
    Show(hud.freeSecretVideoButton1, true);
    Show(hud.nextButton, true);
    co_await WaitForSeconds(kButtonsWait);
    int width = 0, height = 0;
    AutoQualityChooser::StoredResolution(width, height);
    // Puts the stored resolution back at 60 Hz, after the short wait.
    Screen::SetResolution(width, height, true, kRefreshRate);
    if (hud.levelUpPanel && hud.levelUpPanel->activeSelf()) co_return;
    // Without a hook the count is -1, which is not 0, so the layout banner shows. Only a real
    // count of 0 hides the banners.
    const int roadRewards = HudHooks::levelRoadGunRewardsShown ? HudHooks::levelRoadGunRewardsShown() : -1;
    if (roadRewards == 0) {
        HudActions::HideBanners();
        co_return;
    }
    ShowLayoutBanner();
}

void GameManager::ShowLargeBanner_LC() {
    HudActions::LargeBottomBanner(true);
}

void GameManager::DisableLevelCompleteButtons() {
    // AfterRewards shows these three again, unless the level was failed.
    Show(hud.freeSecretVideoButton, false);
    Show(hud.freeSecretVideoButton1, false);
    Show(hud.nextButton, false);
}
