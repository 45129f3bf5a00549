#include "scenes/GameRegistry.h"

#include "foundation/AudioManager.h"
#include "foundation/MainThreadQueue.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StartupHooks.h"
#include "scenes/StartupScenes.h"

void GameRegistry::RegisterAll() {
    StartupHooks::Register("MainThreadQueue", MainThreadQueue::Bootstrap);
    // "PreSplash" creates the objects that live for the whole run; "Preloader" scores the device,
    // counts the launch and seeds or migrates the store.
    StartupScenes::Register();

    // The menu is an empty stage, with its theme playing, until its screens are built.
    SceneManager::RegisterScene("MainMenu", [] {
        GameObject::Create("MainMenu");
        AudioManager::Create("mainmenuBackground");
    });
}

const char* GameRegistry::FirstScene() {
    return "PreSplash";
}
