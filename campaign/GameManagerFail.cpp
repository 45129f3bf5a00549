// The loss of a level: the health test of each fixed step, the soldiers' forced loss, and the fail
// road to the fail panel; and the health-left statistic saved at the end of each Assault level.
#include <exception>
#include <string>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/services/AnalyticsManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/services/VendorServices.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"

namespace {
constexpr float kFailingHealth = 1.0f;
constexpr float kLowHealth = 15.0f;
constexpr float kFirstWait = 1.0f;
constexpr float kLoadingScreenWait = 2.5f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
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

Routine GameManager::FailRoad() {
    const int mode = LevelSelectionNew::modeSelection;
    endPlayTime = Time::time;
    CalculateScore();
    Show(gamePlayPanel, false);
    if (!isForcedFailed) Show(playerModel, true);
    if (mode == LevelSelectionNew::ASSAULT) SaveDifficultySample(true);
    PlayerPrefs::SetInt("Death", PlayerPrefs::GetInt("Death") + 1);
    SendLevelFailEvent();
    co_await WaitForSecondsRealtime(kFirstWait);
    if (mainCamera) mainCamera->farClipPlane = 1.0f;
    Show(levelFailPanel_LoadingScreen, true);
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanners();
    Debug::Log("levelFailPanel_LoadingScreen Show");
    co_await WaitForSecondsRealtime(kLoadingScreenWait);
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsInterstitialLoaded(false)) {
        ads->ShowInterstitial(false, 1.0f, [self = Ref<GameManager>(this)](bool) {
            if (self) self->OpenFailPanel();
        });
        co_return;
    }
    OpenFailPanel();
}

void GameManager::OpenFailPanel() {
    Show(levelFailPanel_LoadingScreen, false);
    Show(gamePlayPanel, false);
    Show(levelFailPanel, true);
    UpdatePrefs();
    ReportLevelEnd(false);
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
