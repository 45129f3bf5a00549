#include "scenes/GameRegistry.h"

#include "foundation/MainThreadQueue.h"
#include "foundation/SaveManager.h"
#include "foundation/StoreSeeding.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StartupHooks.h"

void GameRegistry::RegisterAll() {
    StartupHooks::Register("MainThreadQueue", MainThreadQueue::Bootstrap);
    // Until the start-up scene exists the launch is counted and the settings record loaded here, before
    // the first scene, so every scene finds SaveManager::Instance with its record.
    StartupHooks::Register("SaveManager", [] {
        StoreSeeding::CountLaunch();
        SaveManager::Bootstrap();
    });

    // The menu is an empty stage until its screens are built.
    SceneManager::RegisterScene("MainMenu", [] { GameObject::Create("MainMenu"); });
}

const char* GameRegistry::FirstScene() {
    return "MainMenu";
}
