// The loss of a level: the health test of each fixed step, the soldiers' forced loss, the fail road to
// the fail panel and the panel's opening; and the health-left statistic saved at the end of each Assault
// level.
#include <exception>
#include <string>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/fail/LevelFailHooks.h"
#include "foundation/AudioManager.h"
#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/VendorServices.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Selectable.h"
#include "player/FPSPlayer.h"

namespace {
constexpr float kFailingHealth = 1.0f;
constexpr float kLowHealth = 15.0f;
constexpr float kFirstWait = 1.0f;
constexpr float kLoadingScreenWait = 2.5f;
constexpr float kLoadingTextHidden = 0.25f;
constexpr float kBeforeGameOverSound = 0.15f;
constexpr float kAfterGameOverSound = 0.3f;
constexpr float kButtonsHeld = 0.1f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Interactable(const Ref<Selectable>& button, bool usable) {
    if (button) button->interactable = usable;
}

bool RemoteBool(RemoteConfig_Key_Enum key) {
    bool value = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, value);
    return value;
}

void MarkerHud(bool shown) {
    if (LevelFailHooks::markerHud) LevelFailHooks::markerHud(shown);
}
}  // namespace

void GameManager::FixedUpdate() {
    if (!runsCampaignLevel || isLevelFailed || isLevelCompleted || !fpsPlayer) return;
    if (fpsPlayer->hitPoints <= kLowHealth && !isMedicKitSoundPlayed &&
        PlayerPrefs::GetInt(MenuKeys::Injection) > 0) {
        // A hint, once a level, that the adrenaline shot he carries would save him.
        if (AudioManager* sound = AudioManager::instance.get(); sound && sound->backAudioSource && medicKit)
            sound->backAudioSource->PlayOneShot(medicKit);
        isMedicKitSoundPlayed = true;
    }
    if (fpsPlayer->hitPoints > kFailingHealth) return;
    isForcedFailed = true;
    StartFailRoad();
}

// A win is final: whatever the soldiers report afterwards, the level stays won.
void GameManager::ForceLevelFail() {
    if (isLevelCompleted) return;
    isForcedFailed = true;
    StartFailRoad();
}

void GameManager::LevelFailed() {
    if (isLevelCompleted) return;
    StartFailRoad();
}

void GameManager::StartFailRoad() {
    if (isLevelFailed) return;
    isLevelFailed = true;
    StartCoroutine("FailRoad", FailRoad());
}

// Its waits are real seconds, so the road goes on while a panel or an ad holds the game still.
Routine GameManager::FailRoad() {
    try {
        const int mode = LevelSelectionNew::modeSelection;
        endPlayTime = Time::time;
        // Scored first, so that the fail panel shows what was achieved.
        CalculateScore();
        Show(gamePlayPanel, false);
        if (!isForcedFailed) EnablePlayerModel();
        if (mode == LevelSelectionNew::ASSAULT) SaveDifficultySample(true);
        PlayerPrefs::SetInt("Death", PlayerPrefs::GetInt("Death") + 1);
        SendLevelFailEvent();
        // A player who never won the first level has no loadout to change yet.
        if (PlayerPrefs::GetInt("levelUnlocked-1") != 1 && failedLoadoutButton)
            failedLoadoutButton->gameObject().SetActive(false);
        // The revive's video is asked for now, to be ready when the fail panel offers it.
        if (AdsManager* ads = AdsManager::Instance()) ads->LoadRewardedAd();
        co_await WaitForSecondsRealtime(kFirstWait);
        if (mainCamera) mainCamera->farClipPlane = 1.0f;
        MarkerHud(false);
        Show(levelFailPanel_LoadingScreen, true);
        if (AdsManager* ads = AdsManager::Instance()) ads->HideBanners();
        Debug::Log("levelFailPanel_LoadingScreen Show");
        co_await WaitForSecondsRealtime(kLoadingScreenWait);
        AdsManager* ads = AdsManager::Instance();
        if (ads && ads->IsInterstitialLoaded(false)) {
            Invoke("LF_Loadingtxthide", kLoadingTextHidden);
            ads->ShowInterstitial(false, 1.0f, [self = Ref<GameManager>(this)](bool) {
                if (self && self->gameObject().activeInHierarchy())
                    self->StartCoroutine("FailPanelStep", self->FailPanelStep());
            });
            co_return;
        }
        StartCoroutine("FailPanelStep", FailPanelStep());
    } catch (const std::exception&) {
        // A broken piece of the road ends it; the fail panel may then stay closed.
    }
}

Routine GameManager::FailPanelStep() {
    try {
        OpenFailPanel();
        Show(levelFailPanel_LoadingScreen, false);
        isLayoutChange = RemoteBool(RemoteConfig_Key_Enum::Change_Comp_Fail_Paused_Layout);
        if (AdsManager* ads = AdsManager::Instance())
            ads->ShowBanner(AdsManager::BannerType::LargeBannerType,
                            isLayoutChange ? AdsManager::BannerPosition::BottomRight
                                           : AdsManager::BannerPosition::BottomLeft);
        Interactable(failedLoadoutButton, false);
        Interactable(failedRestartButton, false);
        co_await WaitForSecondsRealtime(kBeforeGameOverSound);
        if (AudioManager* sound = AudioManager::instance.get()) sound->PlayGameOver();
        co_await WaitForSecondsRealtime(kAfterGameOverSound);
        // Objectives met before the loss still pay.
        UpdatePrefs();
        ReportLevelEnd(false);
        Show(failedButtons, true);
        AdsManager* ads = AdsManager::Instance();
        Interactable(freeRetryVideoButton, ads && ads->IsRewardedLoaded());
        co_await WaitForSecondsRealtime(kButtonsHeld);
        Interactable(failedLoadoutButton, true);
        Interactable(failedRestartButton, true);
    } catch (const std::exception&) {
        // As with the road: the panel stays as far as it got.
    }
}

// The fail panel alone over the level: the HUD and the other end panel go.
void GameManager::OpenFailPanel() {
    Show(LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE ? fpsUICanvasPanel1
                                                                            : fpsUICanvasPanel,
         false);
    Show(gamePlayPanel, false);
    Show(levelCompletePanel, false);
    Show(levelFailPanel, true);
}

void GameManager::EnablePlayerModel() {
    Show(playerModel, true);
}

void GameManager::DisableLevelFailLoadingScreen() {
    Show(levelFailPanel_LoadingScreen, false);
}

void GameManager::LF_Loadingtxthide() {
    if (levelFailPanel_LoadingScreen && levelFailPanel_LoadingScreen->transform().childCount() > 0)
        levelFailPanel_LoadingScreen->transform().GetChild(0)->gameObject().SetActive(false);
}

void GameManager::SendLevelFailEvent() const {
    if (!AnalyticsManager::IsInitialized()) return;
    const int mode = LevelSelectionNew::modeSelection;
    const char* name = mode == LevelSelectionNew::ASSAULT       ? "FailAssault"
                       : mode == LevelSelectionNew::SNIPER      ? "FailSniper"
                       : mode == LevelSelectionNew::COVERSTRIKE ? "FailCoverStrike"
                                                                : nullptr;
    if (!name) return;
    const int level = mode == LevelSelectionNew::ASSAULT ? levelIndexAnalytics : sniperLevelIndex;
    VendorServices::Analytics().LogEvent(name, "level_index", static_cast<std::int64_t>(level));
}

// A stored record that cannot be read starts a new one (the old text stays until the next sample).
void GameManager::LoadDifficulty() {
    bulletDamage = BulletDamage();
    if (!PlayerPrefs::HasKey("HPStats")) return;
    std::string problem;
    BulletDamage read;
    if (!BulletDamage::FromJson(PlayerPrefs::GetString("HPStats"), read, problem)) {
        Debug::LogWarning("\"HPStats\" is not a health record (" + problem + "): starting a new one");
        return;
    }
    bulletDamage = read;
    bulletDamage.isFailed = false;
}

void GameManager::SaveDifficultySample(bool failed) {
    bulletDamage.isFailed = failed;
    bulletDamage.AddHealth(fpsPlayer ? fpsPlayer->hitPoints : 0.0f);
    PlayerPrefs::SetString("HPStats", bulletDamage.ToJson());
}
