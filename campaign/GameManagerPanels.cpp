// The level's panels that wait for the player: objectives, secret crate, and the rewarded revive and
// double reward.
#include <string>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/fail/LevelFailHooks.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void AddToKey(std::string_view key, int amount) {
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) + amount);
}

// One row per level layout: the gadgets added to the saved counts when the crate panel is closed.
struct CrateReward {
    int layout;
    int injections;
    int grenades;
};
// Each layout appears once, so at most one row pays. Layout 3 gives grenades only; layout 8 gives
// 3 of each.
constexpr CrateReward kCrateRewards[] = {{5, 2, 2},  {29, 2, 2}, {3, 0, 2}, {8, 3, 3},
                                         {14, 3, 3}, {21, 3, 3}, {26, 4, 4}};
}  // namespace

// The numeric value of a condition is its row in both lists, so their order must match that
// enumeration. Rows beyond a list are skipped, and the target is cut to a whole number: 2.5 shows
// as 2.
void GameManager::ListObjectives(std::size_t from) {
    const auto& conditions = activeObjectives.Conditions;
    for (std::size_t p = from; p < conditions.size(); ++p) {
        const auto row = static_cast<std::size_t>(conditions[p].condition);
        if (row < objectivesInfo.size()) Show(objectivesInfo[row], true);
        if (row < objectivesInfoValue.size() && objectivesInfoValue[row])
            objectivesInfoValue[row]->SetText(std::to_string(static_cast<int>(conditions[p].value)));
    }
}

void GameManager::ShowObjectives() {
    // Sound and game time stay stopped until HideObjectives restores both.
    AudioListener::SetPause(true);
    Time::timeScale = 0.0f;
    const int mode = LevelSelectionNew::modeSelection;
    // Cover strike leaves out its first condition; with one condition or none, the loop shows
    // nothing.
    if (mode == LevelSelectionNew::COVERSTRIKE) ListObjectives(1);
    if (mode == LevelSelectionNew::ASSAULT) ListObjectives(0);
    if (mode == LevelSelectionNew::SNIPER) ListObjectives(0);
    Show(gamePlayPanel, false);
    if (mode == LevelSelectionNew::SNIPER || mode == LevelSelectionNew::COVERSTRIKE)
        Show(ObjectivesPanel, true);
}

void GameManager::HideObjectives() {
    Time::timeScale = 1.0f;
    AudioListener::SetPause(false);
    Show(ObjectivesPanel, false);
    Show(gamePlayPanel, true);
    Show(LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE ? hud.cursorImage1
                                                                            : hud.cursorImage,
         true);
    // Raised once time runs again, and only when someone has subscribed.
    if (!soldierAnimResetDelegate.empty()) soldierAnimResetDelegate.Raise();
    if (AudioManager* sound = AudioManager::instance.get()) sound->ObjectiveOKSound();
}

void GameManager::ShowSecretReward() {
    if (AudioManager* sound = AudioManager::instance.get()) sound->YoureWelcomeClick();
    // Outside Assault only the click sounds: no drop is counted, no panel opens and time keeps
    // running.
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::ASSAULT) return;
    ++objectiveStats[isCollectDrop];
    // The picture of what the layout's crate holds (the layouts whose crate pays both gadgets).
    constexpr int kPictured[] = {5, 8, 14, 21, 26, 29};
    // The position in kPictured is also the index of the picture: layout 14 is third and shows
    // secretRewards[2].
    for (std::size_t i = 0; i < std::size(kPictured); ++i)
        if (kPictured[i] == levelIndex && i < secretRewards.size()) Show(secretRewards[i], true);
    if (LevelFailHooks::markerHud) LevelFailHooks::markerHud(false);
    Show(secretRewardPanel, true);
    Show(fpsUICanvasPanel, false);
    // Time stands still until the close button's handler sets it back to 1.
    Time::timeScale = 0.0f;
}

// The crate pays here, on closing, not when the panel opens. A layout missing from the table adds
// nothing, but the panel still closes and play resumes.
void GameManager::_CloseSecretRewardPanelButton() {
    Time::timeScale = 1.0f;
    for (const CrateReward& reward : kCrateRewards) {
        if (reward.layout != levelIndex) continue;
        AddToKey(MenuKeys::Injection, reward.injections);
        AddToKey(MenuKeys::Grenade, reward.grenades);
    }
    if (AudioManager* sound = AudioManager::instance.get()) sound->BackButtonClick();
    if (!soldierAnimResetDelegate.empty()) soldierAnimResetDelegate.Raise();
    Show(fpsUICanvasPanel, true);
    Show(secretRewardPanel, false);
    Invoke("EnableHudIcons", 0.5f);
    // Comes after the new counts are stored, so the refresh can read them.
    if (fpsPlayer) UpdateText();
}

