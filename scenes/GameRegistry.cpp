#include "scenes/GameRegistry.h"

#include "foundation/MainThreadQueue.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StartupHooks.h"
#include "player/weapons/effects/WeaponEffectsRig.h"
#include "scenes/GameScene.h"
#include "scenes/KitScene.h"
#include "scenes/LayoutScenes.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlayerRig.h"
#include "scenes/SquadTestLevel.h"
#include "scenes/StartupScenes.h"
#include "scenes/TestLevel.h"
#include "scenes/WorldObjectsLevel.h"

void GameRegistry::RegisterAll() {
    StartupHooks::Register("MainThreadQueue", MainThreadQueue::Bootstrap);
    // "PreSplash" creates the objects that live for the whole run; "Preloader" scores the device,
    // counts the launch and seeds or migrates the store.
    StartupScenes::Register();

    // The main menu: Play, the mode carousel with its level lists, and the loading panel.
    MainMenuScene::Register();
    // The player rig every gameplay scene places, and the greybox level the player's tests play in.
    PlayerRig::Register();
    WeaponEffectsRig::RegisterTemplates();
    TestLevel::Register();
    WorldObjectsLevel::Register();
    // The campaign level of the chosen mode and level.
    GameScene::Register();
    // The same level with a patrolling squad and its navigation mesh, for the tactical AI.
    SquadTestLevel::Register();
    // Each campaign layout on its own, with its soldiers and the player at its spawn point.
    LayoutScenes::Register();
    // The kit's own characters, games and desk tools, with the player's third-person body.
    KitScene::Register();
}

const char* GameRegistry::FirstScene() {
    return "PreSplash";
}
