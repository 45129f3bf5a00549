// The fail panel's revive: a rewarded ad whose payment brings the player back into the level through
// the rig's fade and the 3-2-1 countdown.
#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Selectable.h"
#include "player/FPSPlayer.h"
#include "player/hud/LevelLoadFade.h"

namespace {
constexpr float kFarClip = 250.0f;
constexpr float kHudIconsBack = 1.0f;
constexpr float kReviveFade = 1.5f;
constexpr float kReviveHealth = 100.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowSmallTopBanner() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
}

LevelLoadFade* RigFade(const FPSPlayer* player) {
    if (!player || !player->levelLoadFadeObj) return nullptr;
    return player->levelLoadFadeObj->GetComponent<LevelLoadFade>();
}
}  // namespace

// The reward comes through the ad layer's reward dispatcher, which finds the pressed flag.
void GameManager::_FreeRetryButton() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->NormalClick();
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsRewardedLoaded()) return;
    Show(revivePanel, false);
    ShowSmallTopBanner();
    if (freeRetryVideoButton) freeRetryVideoButton->interactable = false;
    freeRetryButtonPressed = true;
    // An ad closed before its end revives nobody, now or with some later ad.
    ads->ShowRewardedAd([self = Ref<GameManager>(this)](bool watched) {
        if (!watched && self) self->freeRetryButtonPressed = false;
    });
}

void GameManager::RevivePlayer() {
    lossReported = false;
    Show(sniperProgressText, false);
    Show(assaultProgressText, false);
    Show(coverStrikeProgressText, false);
    Show(failedButtons, false);
    ShowSmallTopBanner();
    Time::timeScale = 1.0f;
    if (mainCamera) mainCamera->farClipPlane = kFarClip;
    if (AudioManager* sound = AudioManager::instance.get()) sound->NormalClick();
    Invoke("EnableHudIcons", kHudIconsBack);
    Show(LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE ? fpsUICanvasPanel1
                                                                            : fpsUICanvasPanel,
         true);
    Show(levelFailPanel, false);
    Show(gamePlayPanel, true);
    Show(playerModel, false);
    // The fade ends in the player's return: full health, then the countdown a real second later.
    if (LevelLoadFade* fade = RigFade(fpsPlayer.get())) {
        fade->FadeAndLoadLevel(Color::black, kReviveFade, false);
        return;
    }
    // A rig without its fade brings the player back at once.
    if (fpsPlayer) {
        fpsPlayer->hitPoints = kReviveHealth;
        UpdateText();
    }
    isLevelFailed = false;
    Show(countdownPanel, true);
}
