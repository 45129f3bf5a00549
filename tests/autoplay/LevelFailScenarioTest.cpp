// A campaign level lost with the scripted player at the controls: the fail road's revive offer is
// declined and Restart plays the same level again.
#include <gtest/gtest.h>

#include "autoplay/ScriptedPlayer.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/input/InputSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UiEventSystem.h"
#include "player/FPSPlayer.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

// Loads the game scene at level 3, kills the player with one large hit and lets the scripted
// player answer the screens that follow. Progress is read from its last tap, its count of answered
// level ends and the stored death count. A new GameManager instance then marks the restart.
TEST(LevelFailScenarioTest, AKilledPlayerDeclinesTheReviveAndRestartsTheSameLevel) {
    TestWorld world;
    UiTestScene::UseTestScreen();
    InputSystem inputSystem;
    UiEventSystem uiEvents;
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 3);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    ScriptedPlayer& scripted = ScriptedPlayer::Install();
    // Kept to tell the restarted level's manager from this one; after the restart only the address
    // is compared.
    GameManager* first = GameManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // Past the loading screen and the countdown, into the fight.
    ASSERT_TRUE(world.RunUntil([&] { return Time::timeScale == 1.0f && first->fpsPlayer; }, 12.0));
    world.RunFor(1.0);
    first->fpsPlayer->ApplyDamage(1000.0f);

    // Latched on each check, because LastTapped holds just the latest tap and has moved on to the
    // Restart button by the time the wait ends.
    bool declined = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            declined = declined || scripted.screens.LastTapped() == "ReviveNoThanksButton";
            return scripted.screens.LevelEndsAnswered() > 0;
        },
        40.0));
    EXPECT_TRUE(declined) << "the revive is a rewarded offer, declined";
    EXPECT_EQ(scripted.screens.LastTapped(), "LevelFailedRestartButton");
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 2) << "a declined revive runs the fail road once more";
    // The null test comes first so that a moment without a manager during the reload does not
    // count as the new level.
    ASSERT_TRUE(
        world.RunUntil([&] { return GameManager::Instance && GameManager::Instance.get() != first; }, 10.0));
    EXPECT_EQ(GameManager::Instance->levelIndexAnalytics, 3) << "the same level again";
}

}  // namespace
