#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AutoQualityChooser.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "tests/support/TestWorld.h"

/// The main menu scene in a test world, with the remote values it reads given as built-in defaults of
/// a remote-configuration manager that never starts, and a fresh install's progress keys.
class MenuTestWorld : public ::testing::Test {
protected:
    TestWorld world;
    std::vector<DataType> remote;

    /// A fresh install: level 1 of every mode playable and next.
    static void FreshInstall() {
        for (const char* prefix : {"levelUnlocked-", "sniperLevelUnlocked-", "MultiLevelUnlocked-",
                                   "FFALevelUnlocked-", "BRLevelUnlocked-", "CoverStrikeLevelUnlocked-"})
            PlayerPrefs::SetInt(std::string(prefix) + "0", 1);
        for (const char* key :
             {"currentLevel", "nextLevel", "sniperCurrentLevel", "sniperNextLevel", "CoverStrikeCurrentLevel",
              "CoverStrikeNextLevel", "MultiCurrentLevel", "MultiNextLevel", "FFACurrentLevel",
              "FFANextLevel", "BRCurrentLevel", "BRNextLevel"})
            PlayerPrefs::SetInt(key, 1);
    }
    /// Loads "MainMenu" with the remote values of `remote`; false when it did not load.
    bool OpenMenu() {
        const std::vector<DataType> defaults = remote;
        SceneManager::RegisterScene("MenuTest", [defaults] {
            auto& manager = GameObject::Create("RemoteConfigManager").AddComponent<RemoteConfigManager>();
            manager.scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
            manager.scriptableObject->RemoteConfig_Keys = defaults;
            manager.isAutoInitilized = false;
            MainMenuScene::Build();
        });
        return world.LoadScene("MenuTest");
    }
    MainMenuManager& Menu() { return *MainMenuManager::Instance; }
    LevelSelectionNew& Screen(const char* name = "CampaignModeSelection") {
        return *world.Find(name)->GetComponent<LevelSelectionNew>();
    }
    bool Shown(const char* name) const {
        const GameObject* object = world.Find(name);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const char* name) const {
        const GameObject* object = world.Find(name);
        const Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    /// Presses a control and runs a frame, as a tap would.
    bool Tap(const char* name) {
        const bool pressed = world.Press(name);
        world.RunFrames(1);
        return pressed;
    }
    bool PlayUsable(const char* screen = "CampaignModeSelection") {
        const Button* play = Screen(screen).playButton.get();
        return play && play->IsInteractable();
    }
    /// From the main panel to the campaign's mode cards.
    void OpenModes() {
        ASSERT_TRUE(OpenMenu());
        ASSERT_TRUE(Tap("PlayButton"));
        ASSERT_TRUE(Shown("CampaignModeSelection"));
    }
    /// The mode's level list, opened from its card and given time to grow and lay out its page.
    void OpenList(const char* card) {
        ASSERT_TRUE(Tap(card));
        world.RunFor(1.0);
    }
};
