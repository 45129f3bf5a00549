// Scoring: the objectives tested against the level's statistics, the experience, gold and secret
// points they pay, the objective rows and stars, and the payment into the store.
#include <cmath>
#include <limits>
#include <string>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
constexpr float kExperiencePerObjective = 70.0f;
constexpr int kObjectiveAtCompletion = 10;
constexpr int kTimeAtCompletion = 50;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Kills worth of shots: seven shots per enemy reads 1. With no shot fired the statistic reads the
// least whole number, so an accuracy objective is never met by not shooting.
int Accuracy(int totalEnemies, int shots) {
    if (shots == 0) return totalEnemies == 0 ? 0 : std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(static_cast<double>(totalEnemies) * 7.0 / shots));
}

int CountUnlocked(const char* prefix, int cap) {
    int count = 0;
    for (int k = 1; k <= cap; ++k)
        if (PlayerPrefs::GetInt(prefix + std::to_string(k)) == 1) ++count;
    return count;
}
}  // namespace

void GameManager::CalculateScore() {
    SetObjectivesUI();
}

void GameManager::SetObjectivesUI() {
    const int shots = WeaponBehavior::bulletCount;
    objectiveStats[isMinBullets] = shots;
    objectiveStats[isAccuracy] = Accuracy(totalEnemies, shots);
    successfulObjectivesCount = 0;
    sucessfulObjectives = 0.0f;
    for (const Ref<GameObject>& star : objectivesGoldStars)
        Show(star, false);
    Show(objectivesPerfectStars, false);
    objectiveStats[isObjective] = isLevelCompleted ? kObjectiveAtCompletion : 0;
    objectiveStats[isTime] = isLevelCompleted ? kTimeAtCompletion : 0;
    ExperienceVal = 0.0f;
    const auto& conditions = activeObjectives.Conditions;
    for (std::size_t p = 0; p < conditions.size() && p < objectivesCompleted.size(); ++p) {
        const AssaultLevels::ConditionContainer& objective = conditions[p];
        if (objective.condition < 0 || objective.condition >= totalCount) continue;
        const float statistic = static_cast<float>(objectiveStats[objective.condition]);
        const bool met = objective.isSmaller ? objective.value > statistic : objective.value <= statistic;
        objectivesCompleted[p] = met ? 1 : 0;
        AddExperience(objective.condition, 0, objective.multipliyer, met);
        if (met)
            ++successfulObjectivesCount;
        else
            isAllObjectives = false;
    }
    SetModeProgress();
    gold = static_cast<int>(ExperienceVal * 0.25f);
    sp = static_cast<int>(ExperienceVal / 12.0f);
    for (int i = 0; i < successfulObjectivesCount && i < static_cast<int>(objectivesGoldStars.size()); ++i)
        Show(objectivesGoldStars[static_cast<std::size_t>(i)], true);
    if (successfulObjectivesCount == 3) {
        Show(objectivesPerfectStars, true);
        return;
    }
    // The reward bar and Restart belong to the complete screen: only the win's scoring decides them, so
    // a pause or a loss before the end (which misses the objectives met only at the end) costs nothing.
    if (!isLevelCompleted) return;
    Show(MultipleReward, false);
    Show(restartButton, true);
}

void GameManager::AddExperience(int i, int /*j*/, float multiPliyer, bool isDone) {
    const auto row = static_cast<std::size_t>(i);
    if (row < ObjectivesContainer.size()) Show(ObjectivesContainer[row], true);
    Text* reward = row < ObjectivesTexts.size() ? ObjectivesTexts[row].get() : nullptr;
    GameObject* marks = row < ObjectivesStatToggles.size() ? ObjectivesStatToggles[row].get() : nullptr;
    auto mark = [&](int child, bool shown) {
        if (marks && marks->transform().childCount() > child)
            marks->transform().GetChild(child)->gameObject().SetActive(shown);
    };
    if (!isDone) {
        if (reward) reward->SetText("0");
        mark(0, false);
        mark(1, true);
        return;
    }
    const float experience = multiPliyer * kExperiencePerObjective;
    if (reward) reward->SetText(std::to_string(static_cast<int>(experience * 0.25f)));
    mark(0, true);
    mark(1, false);
    ExperienceVal += experience;
    sucessfulObjectives += 1.0f;
}

void GameManager::SetModeProgress() {
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::ASSAULT) {
        count = CountUnlocked("levelUnlocked-", 5000);
        levelRatio = std::to_string(count) + "/5000";
        currentProgress = std::trunc(static_cast<float>(count) / 5000.0f * 1000.0f);
    } else if (mode == LevelSelectionNew::SNIPER) {
        count = CountUnlocked("sniperLevelUnlocked-", 16);
        levelRatio = std::to_string(count) + "/16";
        currentProgress = std::trunc(static_cast<float>(count) * 0.0625f * 100.0f);
    } else if (mode == LevelSelectionNew::COVERSTRIKE) {
        count = CountUnlocked("CoverStrikeLevelUnlocked-", 10);
        levelRatio = std::to_string(count) + "/10";
        currentProgress = std::trunc(static_cast<float>(count) / 10.0f * 100.0f);
    } else {
        return;
    }
    levelRatioCurrentLevel = levelRatio;
}

// A level that ends more than once (a loss, a revive, then another loss or the win) pays each time only
// what it earned beyond its earlier payments; the experience waiting for the player-level widget too.
void GameManager::UpdatePrefs() {
    const LevelPayment::Amounts due = paid.Pay({static_cast<int>(ExperienceVal), gold, sp});
    PlayerPrefs::SetInt(MenuKeys::TempExperience, due.experience);
    PlayerPrefs::SetInt(MenuKeys::Gold, PlayerPrefs::GetInt(MenuKeys::Gold) + due.gold);
    PlayerPrefs::SetInt(MenuKeys::SecretPoints,
                        PlayerPrefs::GetInt(MenuKeys::SecretPoints) + due.secretPoints);
    Show(PlayerProfile, true);
}
