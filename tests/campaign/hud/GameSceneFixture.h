#pragma once
// The "Game" scene as the menu opens it, with the settings record and the level's sound: the HUD and
// panels are the real ones, pressed by name as a finger would.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "campaign/levels/CampaignMode.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

struct GameSceneFixture {
    TestWorld world;
    /// The authored bindings ("Pause" among them).
    InputSystem input;
    GameManager* manager = nullptr;

    explicit GameSceneFixture(int mode = LevelSelectionNew::ASSAULT, int level = 1) {
        PlayerRig::Register();
        GameScene::Register();
        SaveManager::Bootstrap();
        LevelSelectionNew::modeSelection = mode;
        PlayerPrefs::SetInt(CampaignMode::CurrentLevelKey(mode), level);
        // The fight itself, not a first play's helicopter intro.
        PlayerPrefs::SetInt("HasSeenScene", 1);
        EXPECT_TRUE(world.LoadScene(GameScene::kScene));
        manager = GameManager::Instance.get();
        EXPECT_NE(manager, nullptr);
    }

    static GameObject& Object(std::string_view name) {
        GameObject* found = GameObject::Find(name);
        if (!found) throw std::runtime_error("no object " + std::string(name));
        return *found;
    }
    static bool Shown(std::string_view name) {
        const GameObject* found = GameObject::Find(name);
        return found && found->activeInHierarchy();
    }
    /// The settings record as saved in the store (not the copy in memory).
    static SaveState Saved() {
        SaveState kept = SaveManager::Instance->state;
        SaveManager::Instance->Load();
        SaveState saved = SaveManager::Instance->state;
        SaveManager::Instance->state = kept;
        return saved;
    }
};
