/*
 * Registers a scene for every layout of the three campaign modes and builds the chosen one. A
 * build sets the mode, then places the controller, the layout, the object pool and the player rig,
 * in that order.
 */
#include "scenes/LayoutScenes.h"

#include "ai/core/ControllerScript.h"
#include "campaign/layouts/LayoutBuilder.h"
#include "campaign/layouts/LayoutFile.h"
#include "cover/CoverRig.h"
#include "cover/CoverTemplates.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "scenes/LevelPool.h"
#include "scenes/PlayerRig.h"
#include "scenes/SoldierTemplates.h"

namespace {

void BuildScene(int mode, int layout) {
    LevelSelectionNew::modeSelection = mode;
    // The controller first: targets register with it as they wake.
    GameObject::Create("AI Controller").AddComponent<CombatAI::ControllerScript>();
    GameObject& root = GameObject::Create("Layout");
    Scene scene = SceneManager::GetActiveScene();
    // If the layout fails to build or has no spawn object, the scene is left without pool and
    // player.
    if (!LayoutBuilder::BuildLayout(scene, mode, layout, root)) return;
    const GameObject* spawn = GameObject::FindWithTag(LayoutBuilder::kSpawnTag);
    if (!spawn) return;
    LevelPool::Build();
    GameObject* rig =
        Instantiate(PlayerRig::kTemplate, spawn->transform().position(), spawn->transform().rotation());
    // Only the cover mode adds the cover rig, and only to a rig that was really made.
    if (rig && mode == LevelSelectionNew::COVERSTRIKE) CoverRig::AddTo(*rig);
}

}  // namespace

std::string LayoutScenes::SceneName(int mode, int layout) {
    return "Layout:" + std::string(LayoutFile::ModeName(mode)) + ":" + std::to_string(layout);
}

void LayoutScenes::Register() {
    SoldierTemplates::Register();
    CoverTemplates::Register();
    // Layouts count from 1. Mode and number are captured by value, since the loops are over when
    // the builder runs.
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER, LevelSelectionNew::COVERSTRIKE})
        for (int layout = 1; layout <= LayoutFile::LayoutCount(mode); ++layout)
            SceneManager::RegisterScene(SceneName(mode, layout),
                                        [mode, layout] { BuildScene(mode, layout); });
}
