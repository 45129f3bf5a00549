// After a win: the lucky boxes on their levels, else the next level opens at once; then the reward
// sequence scores the level, pays it and opens the complete screen.
#include "campaign/GameManager.h"
#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LevelRecordRules.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {
constexpr float kLuckyBoxDelay = 2.0f;
constexpr float kRewardWait = 2.0f;
constexpr float kLabelShown = 3.0f;

// Whether the mode's level just won opens the lucky boxes.
bool IsLuckyBoxLevel(int mode) {
    return CampaignMode::IsCampaign(mode) &&
           LevelRecordRules::IsLuckyBoxLevel(mode, PlayerPrefs::GetInt(CampaignMode::CurrentLevelKey(mode)));
}

// The player has come far enough in the mode that the complete label is worth its six seconds.
bool HasProgressed(int mode) {
    if (mode == LevelSelectionNew::ASSAULT) return PlayerPrefs::GetInt("levelUnlocked-6") == 1;
    if (mode == LevelSelectionNew::SNIPER) return PlayerPrefs::GetInt("sniperLevelUnlocked-1") == 1;
    if (mode == LevelSelectionNew::COVERSTRIKE) return PlayerPrefs::GetInt("CoverStrikeLevelUnlocked-1") == 1;
    return false;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void GameManager::LevelEndStep() {
    const int mode = LevelSelectionNew::modeSelection;
    const bool rewardGun = Hooks::rewardGunOffered && Hooks::rewardGunOffered();
    if (!rewardGun || !IsLuckyBoxLevel(mode)) {
        if (Hooks::unlockNextLevel) Hooks::unlockNextLevel(*this);
        StartCoroutine("RewardSequence", RewardSequence(true));
        return;
    }
    Invoke("EnableLevelEndpanelAfterDelay", kLuckyBoxDelay);
    Show(mode == LevelSelectionNew::COVERSTRIKE ? fpsUICanvasPanel1 : fpsUICanvasPanel, false);
}

void GameManager::EnableLevelEndpanelAfterDelay() {
    if (Hooks::pickLuckyGun) Hooks::pickLuckyGun();
    Show(LevelEndLuckyBoxPanel, true);
    Show(gamePlayPanel, false);
}

void GameManager::DisableLevelEndSuccessRewardPanel() {
    // The close button, the gun's timed step and the inventory may each end the boxes: the level pays once.
    if (luckyBoxesDone) return;
    luckyBoxesDone = true;
    if (AudioManager* sound = AudioManager::instance.get()) sound->BackButtonClick();
    Show(SuccessLevelEndPanel, false);
    Show(LevelEndLuckyBoxPanel, false);
    if (Hooks::unlockNextLevel) Hooks::unlockNextLevel(*this);
    StartCoroutine("RewardSequence", RewardSequence(false));
}

Routine GameManager::RewardSequence(bool waitFirst) {
    if (waitFirst) co_await WaitForSeconds(kRewardWait);
    CalculateScore();
    UpdatePrefs();
    ReportLevelEnd(true);
    const int mode = LevelSelectionNew::modeSelection;
    if (HasProgressed(mode) || successfulObjectivesCount >= 3) {
        Show(weaponsCamera, false);
        Show(gamePlayPanel, false);
        Show(levelCompleteLabel, true);
        co_await WaitForSeconds(kLabelShown);
        co_await WaitForSeconds(kLabelShown);
        Show(levelCompleteLabel, false);
    }
    ShowLevelComplete();
}

void GameManager::ReportLevelEnd(bool won) {
    // A declined revive runs the fail road again for the same loss: the level ends once.
    if (!won && lossReported) return;
    lossReported = !won;
    LevelOutcome outcome;
    outcome.mode = LevelSelectionNew::modeSelection;
    outcome.level = outcome.mode == LevelSelectionNew::ASSAULT ? levelIndexAnalytics : sniperLevelIndex;
    outcome.won = won;
    outcome.seconds = endPlayTime - startPlayTime;
    outcome.kills = enemyKilled;
    outcome.experience = static_cast<int>(ExperienceVal);
    outcome.gold = gold;
    outcome.secretPoints = sp;
    if (Hooks::levelEnded) Hooks::levelEnded(outcome);
}
