#include "scenes/GameRegistry.h"

#include "foundation/AudioManager.h"
#include "foundation/AutoQualityChooser.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MainThreadQueue.h"
#include "foundation/SaveManager.h"
#include "foundation/StoreSeeding.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StartupHooks.h"
#include "platform/store/PlayerPrefs.h"

void GameRegistry::RegisterAll() {
    StartupHooks::Register("MainThreadQueue", MainThreadQueue::Bootstrap);
    // Until the start-up scene exists the launch is counted and the settings record loaded here, before
    // the first scene, so every scene finds SaveManager::Instance with its record.
    StartupHooks::Register("SaveManager", [] {
        StoreSeeding::CountLaunch();
        SaveManager::Bootstrap();
    });

    // Until the start-up scene scores the device and reads the chosen language, both happen here.
    StartupHooks::Register("DeviceTier", [] {
        AutoQualityChooser::ChooseTier();
        LocalizationManager::SetLanguageVal(PlayerPrefs::GetInt(LocalizationManager::kStoreKey));
    });

    // The menu is an empty stage, with its theme playing, until its screens are built.
    SceneManager::RegisterScene("MainMenu", [] {
        GameObject::Create("MainMenu");
        AudioManager::Create("mainmenuBackground");
    });
}

const char* GameRegistry::FirstScene() {
    return "MainMenu";
}
