#include "scenes/GameRegistry.h"

#include "foundation/MainThreadQueue.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StartupHooks.h"
#include "scenes/StartupScenes.h"

void GameRegistry::RegisterAll() {
    StartupHooks::Register("MainThreadQueue", MainThreadQueue::Bootstrap);
    // "PreSplash" creates the objects that live for the whole run; "Preloader" scores the device,
    // counts the launch and seeds or migrates the store.
    StartupScenes::Register();

    SceneManager::RegisterScene("MainMenu", StartupScenes::BuildMenuPlaceholder);
}

const char* GameRegistry::FirstScene() {
    return "PreSplash";
}
