// Pause and resume of the level: time, sound, the pause panel, its banner and its interstitial.
#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "menu/LevelSelectionNew.h"
#include "platform/audio/AudioListener.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

using HudActions::Show;

namespace {
// At one unit the main camera draws next to nothing of the level behind the panel; the cover mode
// keeps its own distance, as SetFarClip skips it.
constexpr float kPausedFarClip = 1.0f;
constexpr float kResumedFarClip = 1000.0f;
constexpr float kHudIconsBack = 1.0f;

// A finger held on the stick when the pause came would otherwise keep walking the player after it.
void ReleaseHolds(GameManager& manager) {
    // Modes other than assault return here with their holds untouched.
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT || !manager.fpsPlayer) return;
    if (InputControl* input = manager.fpsPlayer->InputComponent.get()) {
        input->backHold = false;
        input->forwardHold = false;
        input->leftHold = false;
        input->rightHold = false;
    }
}
}  // namespace

void GameManager::ShowLayoutBanner() {
    HudActions::LargeBottomBanner(HudActions::LayoutChangeSwitch());
}

void GameManager::_PauseButton() {
    AudioListener::SetPause(true);
    isLevelPause = true;
    Show(hud.pauseButtons, true);
    CalculateScore();
    HudActions::SetFarClip(*this, kPausedFarClip);
    DisableHudIcons();
    HudActions::Click();
    isBannerLoaded = false;
    ShowPanel(hud.levelPausePanel);
    HudActions::HideFade(*this);
    ReleaseHolds(*this);
    ShowLayoutBanner();
    AdsManager* ads = AdsManager::Instance();
    // With an interstitial ready the method ends here and leaves the time scale alone; in every
    // other case, such as no ads manager or none loaded, it goes on to stop time.
    if (PauseInterAd && ads && ads->IsInterstitialLoaded(false)) {
        ads->ShowInterstitial(false, 0.0f, nullptr);
        return;
    }
    Time::timeScale = 0.0f;
}

void GameManager::_ResumeButton() {
    AudioListener::SetPause(false);
    isLevelPause = false;
    Show(hud.pauseButtons, false);
    Time::timeScale = 1.0f;
    successfulObjectivesCount = 0;
    HudActions::SetFarClip(*this, kResumedFarClip);
    HudActions::Click();
    Invoke("EnableHudIcons", kHudIconsBack);
    Show(HudActions::ModeCanvas(*this), true);
    Show(hud.levelPausePanel, false);
    // Requested now so that the next pause can find one loaded.
    if (AdsManager* ads = AdsManager::Instance()) ads->LoadInterstitial();
    if (!soldierAnimResetDelegate.empty()) soldierAnimResetDelegate.Raise();
    Show(countdownPanel, true);
    // Run again because a hold may have been set while the panel was up.
    ReleaseHolds(*this);
    HudActions::SmallTopBanner();
}

void GameManager::DelayedAddsShowBanner() {
    // _PauseButton clears the flag, the first call here shows the banner and sets it, and later
    // calls find it set and show nothing.
    if (!isBannerLoaded) ShowLayoutBanner();
    isBannerLoaded = true;
}
