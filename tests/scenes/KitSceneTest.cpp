/*
 * Loads the kit scene with a stored game type and checks which group of characters comes in, then
 * checks that the pause menu stops and restarts time. The game type travels through PlayerPrefs,
 * so it has to be written before the scene loads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/AI.h"
#include "kit/WaveManager.h"
#include "kit/tools/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/body/PlayerBody.h"
#include "player/body/PlayerCharacter.h"
#include "scenes/KitScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

class KitSceneTest : public ::testing::Test {
protected:
    TestWorld world;

    void Load(int gameType) {
        PlayerRig::Register();
        KitScene::Register();
        // Stored ahead of LoadScene, since the scene picks its group from this value.
        PlayerPrefs::SetInt(MainMenu::kGameTypeKey, gameType);
        ASSERT_TRUE(world.LoadScene(KitScene::kScene));
        world.RunFrames(2);
    }
    static bool Shown(const char* group) {
        // A group that is missing and one that is inactive both count as not shown.
        const GameObject* found = GameObject::Find(group);
        return found && found->activeInHierarchy();
    }
};

TEST_F(KitSceneTest, TheStoredGameBringsItsOwnCharactersIn) {
    struct Case {
        int gameType;
        const char* group;
        std::size_t characters;
    };
    // Wave survival has to stay last: the checks after the loop use the WaveManager of the scene
    // loaded last, and its count of zero holds only before the warm-up ends.
    const Case cases[] = {{MainMenu::Story, KitScene::kStoryGroup, 3},
                          {MainMenu::FactionWar, KitScene::kFactionWarGroup, 7},
                          {MainMenu::WaveSurvival, KitScene::kWaveSurvivalGroup, 0}};
    for (const Case& c : cases) {
        Load(c.gameType);
        for (const char* group :
             {KitScene::kStoryGroup, KitScene::kFactionWarGroup, KitScene::kWaveSurvivalGroup})
            EXPECT_EQ(Shown(group), group == c.group) << c.gameType << " " << group;
        EXPECT_EQ(FindObjectsOfType<AI>().size(), c.characters) << c.gameType;
        EXPECT_NE(GameObject::Find(PlayerBody::kName), nullptr);
    }
    // The waves bring theirs in after the warm-up.
    ASSERT_NE(FindObjectOfType<WaveManager>(), nullptr);
    // Reads the warm-up from the scene itself, so a changed warmupTime does not break the test;
    // two more seconds let the first wave appear.
    world.RunFor(FindObjectOfType<WaveManager>()->warmupTime + 2.0);
    EXPECT_FALSE(FindObjectsOfType<AI>().empty());
}

TEST_F(KitSceneTest, EscapeOpensThePauseMenuAndStopsTimeAndResumeGivesItBack) {
    // Created before the scene loads and kept alive for the whole test, so that the key events fed
    // below reach the game.
    InputSystem keys;
    Load(MainMenu::Story);
    auto* menu = FindObjectOfType<MainMenu>(true);
    auto* player = FindObjectOfType<FPSPlayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->enabled());
    InputFeed::Key(KeyCode::Escape, true);
    world.RunFrames(1);
    // The key is released after one frame, which makes a single press.
    InputFeed::Key(KeyCode::Escape, false);
    world.RunFrames(1);
    EXPECT_TRUE(menu->enabled());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(player->menuDisplayed);
    menu->Press(MainMenu::Button::Resume);
    // Frames still run while timeScale is 0, so the menu can close and time can start again.
    world.RunFrames(1);
    EXPECT_FALSE(menu->enabled());
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
