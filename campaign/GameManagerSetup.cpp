// The level's set-up when the manager is enabled: mode and level, the kept layout, quota and statistics.
#include <algorithm>
#include <exception>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "campaign/levels/CampaignMode.h"
#include "campaign/levels/LayoutSeam.h"
#include "foundation/SaveManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace {
// Has to match kAuthoredAssaultLayouts in the progress code, which draws from the same range; a
// layout drawn above this number would be replaced by layout 1.
constexpr int kAssaultLayouts = 30;

bool RemoteBool(RemoteConfig_Key_Enum key) {
    bool value = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(key, RemoteConfig_Type::Boolean, value);
    return value;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
    for (const Ref<GameObject>& object : objects)
        Show(object, shown);
}

// The auto-fire toggle under the first child of `holder` shows the saved setting.
void ShowAutoShoot(const Ref<GameObject>& holder) {
    if (!holder || holder->transform().childCount() == 0 || !SaveManager::Instance) return;
    if (auto* toggle = holder->transform().GetChild(0)->gameObject().GetComponentInChildren<Toggle>(true))
        toggle->SetIsOnWithoutNotify(SaveManager::Instance->state.autoShoot == 1);
}

// The mode's current level, kept within the levels the mode has (a bad key would leave the level with
// every layout and no quota).
int BoundedLevel(int mode) {
    const std::string_view key = CampaignMode::CurrentLevelKey(mode);
    const int stored = PlayerPrefs::GetInt(key);
    // The correction is used for this run but not written back. A stored 0 plays level 1, and a
    // number past the mode's last level plays the last.
    const int bounded = std::clamp(stored, 1, CampaignMode::LevelCount(mode));
    if (bounded != stored)
        Debug::LogWarning("\"" + std::string(key) + "\" is " + std::to_string(stored) + ": playing level " +
                          std::to_string(bounded));
    return bounded;
}

// Assault levels above the authored layouts replay the layout drawn when they were unlocked.
int AssaultLayout(int level) {
    // Level 12 plays layout 12; level 45 with a stored draw of 7 plays layout 7, and with a stored
    // 0 falls back to layout 1.
    if (level <= kAssaultLayouts) return level;
    const int drawn = PlayerPrefs::GetInt("LevelIndex");
    if (drawn >= 1 && drawn <= kAssaultLayouts) return drawn;
    Debug::LogWarning("\"LevelIndex\" is " + std::to_string(drawn) + ": Assault level " +
                      std::to_string(level) + " plays layout 1");
    return 1;
}
}  // namespace

// Runs in a fixed order: SetUpMode finds the level numbers and the objectives, EnableCurrentLevel
// uses those numbers to keep one layout, and the enemy quota is taken from the objectives
// afterwards. An exception in one step skips all the later ones.
void GameManager::SetUpLevel() {
    try {
        PauseInterAd = RemoteBool(RemoteConfig_Key_Enum::PauseInterAd);
        if (!PauseInterAd) ShowAll(PauseAD_Tag, false);
        const bool cover = LevelSelectionNew::modeSelection == LevelSelectionNew::COVERSTRIKE;
        Show(cover ? fpsUICanvasPanel1 : fpsUICanvasPanel, false);
        objectiveStats.fill(0);
        firstBulletDelegate.Clear();
        secondBulletDelegate.Clear();
        soldierAnimResetDelegate.Clear();
        isFirstNade = true;
        isFirstFire = true;
        allowCoverSound = true;
        totalFiringAgents = 0;
        SetUpMode();
        EnableCurrentLevel();
        startPlayTime = Time::time;
        totalEnemies = activeObjectives.minKills;
        LoadDifficulty();
        PlayerPrefs::SetInt("Start_CutScene", 1);
        isLayoutChange = RemoteBool(RemoteConfig_Key_Enum::Change_Comp_Fail_Paused_Layout);
        if (isLayoutChange) {
            if (commanPanel) commanPanel->anchoredPosition = leftPosition;
            if (homeButtonChange) homeButtonChange->anchoredPosition = homeBtnRightPosition;
        }
    } catch (const std::exception&) {
        // A missing piece of the scene ends the set-up where it failed; the level goes on with the rest.
    }
}

void GameManager::SetUpMode() {
    const int mode = LevelSelectionNew::modeSelection;
    if (!CampaignMode::IsCampaign(mode)) return;
    const int level = BoundedLevel(mode);
    // Levels 1 to 3 offer no reward bar. From 4 on a rewarded ad is requested now if none is
    // loaded, which gives it the length of the level to arrive.
    if (level < 4)
        Show(MultipleReward, false);
    else if (AdsManager* ads = AdsManager::Instance(); ads && !ads->IsRewardedLoaded())
        ads->LoadRewardedAd();
    const std::vector<AssaultLevels>* records = &assaultLevelObjectives;
    int layout = level;
    if (mode == LevelSelectionNew::ASSAULT) {
        Show(normalFPS, true);
        Show(assaultControls, true);
        Show(sniperControls, false);
        levelIndexAnalytics = level;
        // Two numbers from here on: levelIndexAnalytics is the level the player sees, levelIndex
        // the layout. Level 45 with a draw of 7 gives 45 and 7; the restart key and the start
        // event use the first, the choice of layout the second.
        levelIndex = layout = AssaultLayout(level);
        ShowAutoShoot(autoShoot_Assault);
        if (mainCamera)
            if (auto* shake = mainCamera->GetComponent<CameraShake>()) shake->SetEnabled(true);
    } else if (mode == LevelSelectionNew::SNIPER) {
        Show(normalFPS, true);
        Show(sniperControls, true);
        Show(assaultControls, false);
        MainMenuManager::sniperModeButtonPressed = 0;
        sniperLevelIndex = level;
        records = &sniperLevelObjectives;
        // LateUpdate tests the same key before giving the fire controls back, so the two
        // conditions have to stay alike.
        if (level == 1 && PlayerPrefs::GetInt("sniperLevelUnlocked-1") != 1) {
            // The first Sniper level teaches the scope first: fire appears with the first zoom.
            Show(sniperRightFireButton, false);
            ShowAll(fireObjects, false);
            ShowAll(zoomObjects, true);
        }
    } else {
        // Later steps such as PlacePlayerAtSpawn work on fpsPlayer, so it is pointed at the cover
        // mode's player here, before EnableCurrentLevel switches the normal rig off.
        if (fpsPlayerCS) fpsPlayer = fpsPlayerCS;
        Show(coverStrikeFPS, true);
        Show(coverStrikeControls, true);
        Show(sniperControls, false);
        Show(assaultControls, false);
        MainMenuManager::coverStrikeModeButtonPressed = 0;
        sniperLevelIndex = level;
        records = &coverStrikeLevelObjectives;
        ShowAutoShoot(autoShoot_CoverStrike);
    }
    if (currentLevelText) currentLevelText->SetText("Level: " + std::to_string(level));
    // Layouts count from 1 and the records from 0. The layout is at least 1 by now, through
    // BoundedLevel and AssaultLayout, so only the upper end is tested; without a record
    // activeObjectives stays as it was.
    if (layout <= static_cast<int>(records->size()))
        activeObjectives = (*records)[static_cast<std::size_t>(layout - 1)];
    else
        Debug::LogWarning("no objectives for " + std::string(CampaignMode::Name(mode)) + " layout " +
                          std::to_string(layout));
}

void GameManager::EnableCurrentLevel() {
    const int mode = LevelSelectionNew::modeSelection;
    if (!CampaignMode::IsCampaign(mode)) return;
    std::vector<Ref<GameObject>>* layouts = &assaultLevels;
    int kept = levelIndex;
    std::vector<Ref<GameObject>> removed;
    if (mode == LevelSelectionNew::ASSAULT) {
        removed = {SniperLevelsParent, CoverStrikeLevelsParent, coverStrikeFPS};
    } else if (mode == LevelSelectionNew::SNIPER) {
        layouts = &sniperLevels;
        kept = sniperLevelIndex;
        removed = {AssaultLevelsParent, CoverStrikeLevelsParent, coverStrikeFPS};
    } else {
        layouts = &coverStrikeLevels;
        kept = sniperLevelIndex;
        removed = {SniperLevelsParent, AssaultLevelsParent, normalFPS};
    }
    // The other layouts go before the kept one is built, so the mesh is rebuilt from the kept one only.
    for (std::size_t i = 0; i < layouts->size(); ++i) {
        const Ref<GameObject>& layout = (*layouts)[i];
        if (!layout || static_cast<int>(i) == kept - 1) continue;
        layout->SetActive(false);
        GameObject::Destroy(*layout);
    }
    // Switched off at once, since RemoveOtherLayouts destroys them only over the following frames.
    for (const Ref<GameObject>& object : removed)
        if (object) object->SetActive(false);
    if (kept >= 1 && kept <= static_cast<int>(layouts->size()) && (*layouts)[kept - 1]) {
        GameObject& layout = *(*layouts)[kept - 1];
        layout.SetActive(true);
        Scene scene = SceneManager::GetActiveScene();
        // An unset hook and a failed build give the same warning, and the mesh is rebuilt either
        // way, from whatever the layout contains.
        if (!LayoutSeam::buildLayout || !LayoutSeam::buildLayout(scene, mode, kept, layout))
            Debug::LogWarning("layout " + std::to_string(kept) + " of " +
                              std::string(CampaignMode::Name(mode)) + " could not be built");
        NavMesh::Rebuild();
    }
    // The list is handed over by value: the coroutine goes on after this method has returned, and
    // a reference to the local list would dangle.
    StartCoroutine("RemoveOtherLayouts", RemoveOtherLayouts(std::move(removed)));
}

// The other modes' roots and the other rig go one per frame, so no single frame carries the whole cost.
Routine GameManager::RemoveOtherLayouts(std::vector<Ref<GameObject>> removed) {
    for (const Ref<GameObject>& object : removed) {
        co_await WaitForEndOfFrame();
        if (object) GameObject::Destroy(*object);
    }
    // The lists still hold entries for the kept layout and the destroyed ones. Clearing them comes
    // last, and after it a layout can no longer be looked up by its number.
    for (auto* layouts : {&assaultLevels, &sniperLevels, &coverStrikeLevels}) {
        co_await WaitForEndOfFrame();
        layouts->clear();
    }
}

// The first zoom of the first Sniper level hands the player his fire controls.
void GameManager::LateUpdate() {
    // Runs every frame but acts only in Sniper level 1 while that level has never been completed.
    // Each further frame with zoom pressed sets the same states again, which changes nothing after
    // the first.
    if (LevelSelectionNew::modeSelection != LevelSelectionNew::SNIPER || sniperLevelIndex != 1) return;
    if (PlayerPrefs::GetInt("sniperLevelUnlocked-1") == 1 || !fpsPlayer || !fpsPlayer->InputComponent) return;
    if (!fpsPlayer->InputComponent->zoomPress) return;
    ShowAll(zoomObjects, false);
    ShowAll(fireObjects, true);
}

void GameManager::SetTotalEnemies() {
    // Replaces whatever quota is in place for levels 1 to 10; level 9 reads index 8 and gets 4.
    // Other levels keep their quota. The table's length and the upper bound in the test have to
    // agree.
    static constexpr int kQuotas[] = {1, 1, 1, 2, 1, 1, 1, 2, 4, 3};
    if (sniperLevelIndex >= 1 && sniperLevelIndex <= 10) totalEnemies = kQuotas[sniperLevelIndex - 1];
}
