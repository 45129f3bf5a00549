// The end screens' opening and buttons, and the level-start gun offer.
#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LevelRecordRules.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {
constexpr float kStartOfferStopsTime = 2.0f;
constexpr float kFarClip = 250.0f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ReloadGame() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}
}  // namespace

void GameManager::ShowLevelComplete() {
    if (AdShowing != 0) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanners();
    if (mainCamera && LevelSelectionNew::modeSelection != LevelSelectionNew::COVERSTRIKE)
        mainCamera->farClipPlane = 1.0f;
    AdsManager* ads = AdsManager::Instance();
    auto open = [self = Ref<GameManager>(this)](bool) {
        if (self) self->OpenCompletePanel();
    };
    // A level chosen for a native ad shows that or nothing, never an interstitial in its place.
    if (CanShowNative) {
        if (ads && ads->IsNativeLoaded(true))
            ads->ShowNativeFullScreen(open, 1.0f);
        else
            OpenCompletePanel();
        return;
    }
    if (ads && ads->IsInterstitialLoaded(false)) {
        ads->ShowInterstitial(false, 1.0f, open);
        return;
    }
    OpenCompletePanel();
}

// The complete panel opens once, however many roads lead to it.
void GameManager::OpenCompletePanel() {
    if (Once) return;
    Once = true;
    Show(gamePlayPanel, false);
    Show(levelFailPanel, false);
    Show(levelCompletePanel, true);
}

void GameManager::NextLevelPressed() {
    Time::timeScale = 1.0f;
    if (Hooks::nextLevel) {
        Hooks::nextLevel(*this);
        return;
    }
    ReloadGame();
}

void GameManager::RestartPressed() {
    Time::timeScale = 1.0f;
    if (mainCamera && LevelSelectionNew::modeSelection != LevelSelectionNew::COVERSTRIKE)
        mainCamera->farClipPlane = kFarClip;
    if (Hooks::restartLevel) {
        Hooks::restartLevel(*this);
        return;
    }
    // The running level again, even after the win moved the mode's current level on.
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::ASSAULT) PlayerPrefs::SetInt(MenuKeys::CurrentLevel, levelIndexAnalytics);
    if (mode == LevelSelectionNew::SNIPER)
        PlayerPrefs::SetInt(MenuKeys::SniperCurrentLevel, sniperLevelIndex);
    if (mode == LevelSelectionNew::COVERSTRIKE)
        PlayerPrefs::SetInt(MenuKeys::CoverStrikeCurrentLevel, sniperLevelIndex);
    ReloadGame();
}

void GameManager::EnableLevelStartGunsRewardPanel() {
    const int mode = LevelSelectionNew::modeSelection;
    if (!CampaignMode::IsCampaign(mode) ||
        !LevelRecordRules::IsStartGunLevel(mode, PlayerPrefs::GetInt(CampaignMode::CurrentLevelKey(mode))))
        return;
    Show(LevelStartGunsPanel, true);
    Show(mode == LevelSelectionNew::COVERSTRIKE ? fpsUICanvasPanel1 : fpsUICanvasPanel, false);
    Invoke("TimeScaleToZero", kStartOfferStopsTime);
}

void GameManager::TimeScaleToZero() {
    Show(CloseLevelStartRewardBtn, true);
    Time::timeScale = 0.0f;
}

void GameManager::DisableLevelStartGunRewardPanel() {
    CancelInvoke("TimeScaleToZero");
    Time::timeScale = 1.0f;
    Show(LevelStartGunsPanel, false);
    Show(LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE ? fpsUICanvasPanel1
                                                                            : fpsUICanvasPanel,
         true);
}
