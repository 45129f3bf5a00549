// The end screens' Next and Restart.
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace {
constexpr float kFarClip = 250.0f;

void ReloadGame() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
}
}  // namespace

// Writes no level key: the reload plays whatever level the mode's current key holds, so the win
// must have moved it on already.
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
    // A set hook takes over the rest of the restart: the keys below stay as they are and the scene
    // isn't reloaded here. The time scale and far clip are handled first, so they hold on both
    // paths.
    if (Hooks::restartLevel) {
        Hooks::restartLevel(*this);
        return;
    }
    // The running level again, even after the win moved the mode's current level on.
    const int mode = LevelSelectionNew::modeSelection;
    if (mode == LevelSelectionNew::ASSAULT) PlayerPrefs::SetInt(MenuKeys::CurrentLevel, levelIndexAnalytics);
    if (mode == LevelSelectionNew::SNIPER)
        PlayerPrefs::SetInt(MenuKeys::SniperCurrentLevel, sniperLevelIndex);
    // sniperLevelIndex also carries the cover mode's level.
    if (mode == LevelSelectionNew::COVERSTRIKE)
        PlayerPrefs::SetInt(MenuKeys::CoverStrikeCurrentLevel, sniperLevelIndex);
    ReloadGame();
}
