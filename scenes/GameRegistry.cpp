#include "scenes/GameRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

void GameRegistry::RegisterAll() {
    // The menu is an empty stage until its screens are built.
    SceneManager::RegisterScene("MainMenu", [] { GameObject::Create("MainMenu"); });
}

const char* GameRegistry::FirstScene() {
    return "MainMenu";
}
