// Leaving the level for the menu (Home, Loadout, buy a gun), the reward panel's collect and the pop-up's
// close.
#include "campaign/GameManager.h"
#include "campaign/hud/HudActions.h"
#include "foundation/GameManagerStatic.h"
#include "foundation/SaveManager.h"
#include "menu/MenuKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

using HudActions::Show;

namespace {
constexpr float kFarClip = 250.0f;
constexpr const char* kMenuScene = "MainMenu";

void LoadMenu() {
    SceneManager::LoadScene(kMenuScene);
}
}  // namespace

// A pause can leave the listener paused and the time scale at 0, and both are static rather than
// part of the level, so they are put back before the menu loads; otherwise it could open silent
// and frozen.
void GameManager::_HomeButton() {
    AudioListener::SetPause(false);
    Time::timeScale = 1.0f;
    HudActions::SetFarClip(*this, kFarClip);
    Show(loadingPanel, true);
    HudActions::Click();
    PlayerPrefs::SetInt(MenuKeys::MMPopupCount, 0);
    HudActions::SmallTopBanner();
    LoadMenu();
    // Home writes 0 and _LoadOutButton writes 1; _PurchaseWeaponButton leaves the field as it was.
    GameManagerStatic::Instance().GunsStoreFrom = 0;
    Resources::UnloadUnusedAssets();
}

void GameManager::_LoadOutButton() {
    Time::timeScale = 1.0f;
    HudActions::SetFarClip(*this, kFarClip);
    Show(loadingPanel, true);
    HudActions::Click();
    if (SaveManager::Instance) {
        // The flag goes into the state before Save, so the saved record includes it; with no
        // SaveManager the press goes unrecorded and the menu still loads.
        SaveManager::Instance->state.gamePlayLoadoutButtonPressed = 1;
        SaveManager::Instance->Save();
    }
    HudActions::SmallTopBanner();
    LoadMenu();
    GameManagerStatic::Instance().GunsStoreFrom = 1;
    Resources::UnloadUnusedAssets();
}

void GameManager::_PurchaseWeaponButton() {
    HudActions::SmallTopBanner();
    Time::timeScale = 1.0f;
    // Set directly, so the cover mode gets this distance too, which SetFarClip would skip.
    if (mainCamera) mainCamera->farClipPlane = kFarClip;
    Show(loadingPanel, true);
    HudActions::Click();
    purchaseButtonPresed = true;
    HudActions::HideBanners();
    LoadMenu();
    Resources::UnloadUnusedAssets();
}

void GameManager::_CollectButton() {
    HudActions::Click();
    // Closed first so that it does not stay over the complete screen.
    Show(hud.rewardPanel, false);
    ShowLevelComplete();
}

void GameManager::_ClosePopup() {
    ShowLayoutBanner();
    HudActions::BackClick();
}
