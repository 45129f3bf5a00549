/*
 * Moves a campaign mode's progress through keys in the player store when a level is won, and
 * carries out the Next, Restart and Continue buttons, which load a scene afterwards.
 * UnlockNextLevel picks a rule by mode: Assault has its own, while Sniper and the cover mode share
 * UnlockCapped. It has to run before _NextButton, which relies on the next-level key and on
 * isAllLevelCompleted to choose between a completed panel and loading the game. _RestartButton
 * instead puts the played level back into the current-level key before reloading.
 */
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StoreKeys.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace {

/// The progress keys of one campaign mode.
struct ModeProgress {
    std::string_view unlocked;  // + level number: 1 when that level was completed
    std::string_view current;
    std::string_view next;
    std::string_view road;  // position reached on the mode's level road
    int cap;
};

// SetModeProgress counts the same prefixes up to 5000, 16 and 10 written as plain numbers, so a
// changed prefix or cap has to be changed there too, or the progress text disagrees.
constexpr ModeProgress kAssault{"levelUnlocked-", "currentLevel", "nextLevel", "AssaultFullUnlocked", 5000};
constexpr ModeProgress kSniper{"sniperLevelUnlocked-", "sniperCurrentLevel", "sniperNextLevel",
                               "SniperFullUnlocked", 16};
constexpr ModeProgress kCover{"CoverStrikeLevelUnlocked-", "CoverStrikeCurrentLevel", "CoverStrikeNextLevel",
                              "CoverFullUnlocked", 10};
constexpr std::string_view kLevelCount = "LevelCount";
constexpr std::string_view kLayoutAboveThirty = "LevelIndex";
// Once this Assault level is done the Assault road is over: Next shows the completed panel.
constexpr int kAssaultRoadEnd = 80;
// Levels above this reuse a layout drawn at random.
constexpr int kAuthoredAssaultLayouts = 30;
// The Assault road's own length, written when the road key is already ahead.
constexpr int kAssaultRoadLength = 20;

int Get(std::string_view key) {
    return PlayerPrefs::GetInt(key);
}
void Set(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
}
int Unlocked(const ModeProgress& mode, int level) {
    return Get(StoreKeys::Indexed(mode.unlocked, level));
}
void Unlock(const ModeProgress& mode, int level) {
    Set(StoreKeys::Indexed(mode.unlocked, level), 1);
}

const char* ModeName(int mode) {
    switch (mode) {
        case LevelSelectionNew::ASSAULT:
            return "Assault";
        case LevelSelectionNew::SNIPER:
            return "Sniper";
        case LevelSelectionNew::COVERSTRIKE:
            return "CoverStrike";
        default:
            return "Other";
    }
}

void ShowSmallTopBanner() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The Assault rule: the frontier counter "LevelCount" moves on, levels above 30 draw their layout.
bool UnlockAssault() {
    const ModeProgress& m = kAssault;
    // A level already marked is a replay and earns no new mark; current just goes back to next.
    // Example: level 7 was won, so next is 8; Restart sets current to 7, and a second win finds 7
    // marked and returns current to 8.
    if (Unlocked(m, Get(m.current)) == 1) {
        if (Unlocked(m, kAssaultRoadEnd) == 1) Set(m.next, Get(kLevelCount) + 1);
        Set(m.current, Get(m.next));
        return false;
    }
    bool allDone = false;
    if (Get(m.current) < m.cap) {
        // The mark goes to the counter's level, not to current. The counter and both level keys
        // then move together: with the counter at 7, level 7 is marked and all three read 8.
        Unlock(m, Get(kLevelCount));
        Set(m.next, Get(kLevelCount) + 1);
        Set(m.current, Get(m.next));
        Set(kLevelCount, Get(m.next));
        // Current already holds the new level here, so finishing level 30 makes the first draw,
        // for 31. The draw is stored because AssaultLayout reads it at each set-up; drawing there
        // would change the layout on a restart.
        if (Get(m.current) > kAuthoredAssaultLayouts)
            Set(kLayoutAboveThirty, Random::Range(1, kAuthoredAssaultLayouts + 1));
    } else if (Get(m.current) == m.cap) {
        allDone = true;
        Set(m.current, m.cap);
        Set(m.next, m.cap);
        Unlock(m, m.cap);
    }
    const int current = Get(m.current);
    Set(m.road, Get(m.road) > current ? kAssaultRoadLength : current);
    return allDone;
}

// Sniper and the cover mode share one rule within their cap.
bool UnlockCapped(const ModeProgress& m, bool roadEndsPastCap) {
    const int current = Get(m.current);
    // Looks at the level after the current one, since a mark there shows that the player has been
    // past this point. Replaying level 3 with 4 marked takes this branch; replaying 3 with 4
    // unmarked goes on below, where marking 3 again changes nothing and current becomes 4.
    if (Unlocked(m, current + 1) == 1) {
        if (Unlocked(m, m.cap) == 1) {
            // With the last level done there is no furthest point to return to, so a replay steps
            // on by one, held at the cap: Sniper level 3 leads to 4.
            const int following = current + 1 > m.cap ? m.cap : current + 1;
            Set(m.next, following);
            Set(m.current, following);
        } else {
            Set(m.current, Get(m.next));
        }
        return false;
    }
    bool allDone = false;
    if (current < m.cap) {
        Unlock(m, current);
        Set(m.next, current + 1);
        Set(m.current, current + 1);
    } else if (current == m.cap) {
        allDone = true;
        Unlock(m, m.cap);
        Set(m.current, m.cap);
        Set(m.next, m.cap);
    }
    const int now = Get(m.current);
    if (allDone && roadEndsPastCap) {
        // The road reads a position past its last marker as finished; the cap alone never is.
        Set(m.road, m.cap + 1);
    } else {
        Set(m.road, Get(m.road) > now ? m.cap : now);
    }
    return allDone;
}

}  // namespace

void GameManager::UnlockNextLevel() {
    bool allDone = false;
    switch (LevelSelectionNew::modeSelection) {
        case LevelSelectionNew::ASSAULT:
            allDone = UnlockAssault();
            break;
        case LevelSelectionNew::SNIPER:
            allDone = UnlockCapped(kSniper, false);
            break;
        case LevelSelectionNew::COVERSTRIKE:
            allDone = UnlockCapped(kCover, true);
            break;
        default:
            break;
    }
    // Only raised here, never lowered, so a win that doesn't finish the mode keeps an earlier
    // true. _NextButton lowers it when it shows the Sniper or cover panel.
    if (allDone) isAllLevelCompleted = true;
    SaveManager& save = SaveManager::Bootstrap();
    save.state.loadFirstTime = 1;
    save.Save();
}

void GameManager::_NextButton() {
    const int mode = LevelSelectionNew::modeSelection;
    Debug::Log(std::string("Debug : ") + ModeName(mode) + " NextButton Pressed");
    if (mode == LevelSelectionNew::ASSAULT) {
        Set(kAssault.current, Get(kAssault.next));
        Set(kLevelCount, Get(kAssault.next));
        if (Unlocked(kAssault, kAssaultRoadEnd) == 1) {
            ShowSmallTopBanner();
            SetActive(assaultLevelsCompletedPanel, true);
            SetActive(assaultProgressText, true);
            Set(MenuKeys::Mode, 0);
            LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
            return;
        }
    }
    if (mode == LevelSelectionNew::COVERSTRIKE && isAllLevelCompleted) {
        // Lowered before the panel shows, so a further press of Next goes on to load the game
        // instead of showing the panel again.
        isAllLevelCompleted = false;
        ShowSmallTopBanner();
        SetActive(coverStrikeLevelsCompletedPanel, true);
        SetActive(coverStrikeProgressText, true);
        Set(StoreKeys::CampMode, 0);
        return;
    }
    if (mode == LevelSelectionNew::SNIPER && isAllLevelCompleted) {
        isAllLevelCompleted = false;
        ShowSmallTopBanner();
        SetActive(sniperLevelsCompletedPanel, true);
        SetActive(sniperProgressText, false);
        Set(StoreKeys::CampMode, 0);
        return;
    }
    Time::timeScale = 1.0f;
    if (AudioManager::instance) AudioManager::instance->NextLevelSelectSound();
    Set(MenuKeys::MMPopupCount, 0);
    SetActive(loadingPanel, true);
    StartCoroutine("LoadScene", LoadScene());
}

Routine GameManager::LoadScene() {
    const auto load = SceneManager::LoadSceneAsync("Game");
    Resources::UnloadUnusedAssets();
    while (load && !load->isDone)
        co_await NextFrame();
}

void GameManager::_RestartButton() {
    AudioListener::SetPause(false);
    Screen::SetResolution(PlayerPrefs::GetInt("Width"), PlayerPrefs::GetInt("Height"), true, 60);
    Time::timeScale = 1.0f;
    const int mode = LevelSelectionNew::modeSelection;
    if (mode != LevelSelectionNew::COVERSTRIKE)
        if (Camera* camera = Camera::main()) camera->farClipPlane = 250.0f;
    if (AudioManager::instance) AudioManager::instance->NormalClick();
    SetActive(loadingPanel, true);
    // A restart from the complete screen replays the level just won, not the one unlocked.
    if (mode == LevelSelectionNew::ASSAULT) Set(kAssault.current, levelIndexAnalytics);
    if (mode == LevelSelectionNew::SNIPER) Set(kSniper.current, sniperLevelIndex);
    // The cover mode keeps its level in sniperLevelIndex as well; SetUpMode fills it for both.
    if (mode == LevelSelectionNew::COVERSTRIKE) Set(kCover.current, sniperLevelIndex);
    // The current-level key must be in place before this line, because the set-up of the reloaded
    // scene takes its level from the store.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
    Resources::UnloadUnusedAssets();
}

void GameManager::SniperContinueButton() {
    Time::timeScale = 1.0f;
    if (AudioManager::instance) AudioManager::instance->NormalClick();
    Set(MenuKeys::MMPopupCount, 0);
    // The flag is saved before the menu scene loads, so the menu can already find it there.
    SaveManager& save = SaveManager::Bootstrap();
    save.state.nextButtonPressed = 1;
    save.Save();
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->HideBanner(AdsManager::BannerType::SmallBannerType);
        ads->HideBanner(AdsManager::BannerType::LargeBannerType);
    }
    SceneManager::LoadScene("MainMenu");
    Resources::UnloadUnusedAssets();
}
