#include "scenes/GameRegistry.h"

#include "ads/AdServiceObjects.h"
#include "foundation/AppSettings.h"
#include "foundation/AudioManager.h"
#include "foundation/AutoQualityChooser.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MainThreadQueue.h"
#include "foundation/SaveManager.h"
#include "foundation/StoreSeeding.h"
#include "foundation/services/PartnerServiceObjects.h"
#include "foundation/services/VendorServiceObjects.h"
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
    // The vendor's service wrappers exist before the first scene and survive every load.
    StartupHooks::Register("VendorServiceObjects", [] { VendorServiceObjects::Create(); });
    // Attribution, marketing events, review and the ad layer follow, so they find remote configuration.
    StartupHooks::Register("PartnerServiceObjects",
                           [] { PartnerServiceObjects::Create(AppSettings::Current()); });
    StartupHooks::Register("AdServiceObjects", [] { AdServiceObjects::Create(AppSettings::Current()); });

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
