// A campaign level from its loading screen to the next level, through the scene's own panels and
// buttons, as a player goes.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayerWeapons.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

// The hooks a test wires are unwired whatever way it ends.
struct WiredHooks {
    // The hooks are static, and levelEnded captures a counter of the test by reference. Left in
    // place, it would reach into a test that has finished. A destructor also runs when an ASSERT
    // returns early.
    ~WiredHooks() { GameManager::Hooks::Reset(); }
};

// Takes "found by name" as "shown". This reads as visibility only as long as Find passes over
// inactive objects, since the tests also use it to check that a panel has closed.
bool Shown(TestWorld& world, const char* name) {
    return world.Find(name) != nullptr;
}

// Mode and level go in before LoadScene, because the scene's manager comes up with the scene. The
// returned reference belongs to that scene, so after a change of scene tests compare its address
// and read the new manager through Instance.
GameManager& StartLevel(TestWorld& world, int mode, int level) {
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = mode;
    PlayerPrefs::SetInt(mode == LevelSelectionNew::SNIPER ? "sniperCurrentLevel" : "currentLevel", level);
    // A returning player: the helicopter intro is behind him.
    PlayerPrefs::SetInt("HasSeenScene", 1);
    // EXPECT and not ASSERT, since googletest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(world.LoadScene(GameScene::kScene));
    return *GameManager::Instance;
}

TEST(LevelRoadTest, TheLevelOpensBehindTheLoadingScreenAndTheCountdownThenTheHudShows) {
    TestWorld world;
    GameManager& manager = StartLevel(world, LevelSelectionNew::ASSAULT, 1);
    EXPECT_TRUE(Shown(world, "MainLoading"));
    EXPECT_FALSE(manager.fpsUICanvasPanel->activeSelf()) << "the HUD waits for the countdown";
    // The steps add up: at 4.1 s the countdown is up, at 6.1 s it still holds the game and at 7.3
    // s time runs again. RunFor goes on while timeScale is 0, or the countdown could never end.
    // The other tests run 7.5 s to be just past this point.
    world.RunFor(4.1);
    EXPECT_TRUE(Shown(world, "CountdownPanel"));
    EXPECT_EQ(Time::timeScale, 0.0f) << "the countdown holds the game";
    world.RunFor(2.0);
    EXPECT_EQ(Time::timeScale, 0.0f);
    world.RunFor(1.2);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(world, "CountdownPanel"));
    EXPECT_TRUE(manager.fpsUICanvasPanel->activeSelf());
    EXPECT_EQ(manager.killsText->text(), "0/" + std::to_string(manager.totalEnemies));
}

TEST(LevelRoadTest, AWonLevelEndsOnTheCompleteScreenWhoseNextButtonPlaysTheNextLevel) {
    TestWorld world;
    WiredHooks wired;
    int ended = 0;
    GameManager::Hooks::levelEnded = [&](const GameManager::LevelOutcome&) { ++ended; };
    // The progress keys move on as the unlock step moves them.
    GameManager::Hooks::unlockNextLevel = [](GameManager&) {
        PlayerPrefs::SetInt("currentLevel", 2);
        PlayerPrefs::SetInt("nextLevel", 2);
    };
    GameManager& manager = StartLevel(world, LevelSelectionNew::ASSAULT, 1);
    world.RunFor(7.5);
    for (int i = 0; i < manager.totalEnemies; ++i)
        manager.OnEnemyKilled();
    EXPECT_EQ(manager.killsText->text(),
              std::to_string(manager.totalEnemies) + "/" + std::to_string(manager.totalEnemies));
    ASSERT_TRUE(manager.fpsPlayer->PlayerWeaponsComponent);
    EXPECT_FALSE(manager.fpsPlayer->PlayerWeaponsComponent->enabled()) << "the won player puts his gun away";
    EXPECT_FALSE(manager.assaultControls->activeSelf());
    // The player's gun and controls go at once, the panel some time later, so the test waits for
    // up to 12 s instead of a fixed time.
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "LevelCompletePanel"); }, 12.0));
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(world.Press("LevelCompleteNextButton"));
    world.RunFrames(2);
    ASSERT_TRUE(GameManager::Instance);
    // Only the address of the first manager is used here, as its scene has been replaced.
    EXPECT_NE(GameManager::Instance.get(), &manager) << "the next level is a new scene";
    EXPECT_EQ(GameManager::Instance->levelIndexAnalytics, 2);
}

TEST(LevelRoadTest, ALostLevelEndsOnTheFailPanelWhoseRestartPlaysTheSameLevelAgain) {
    TestWorld world;
    GameManager& manager = StartLevel(world, LevelSelectionNew::ASSAULT, 3);
    world.RunFor(7.5);
    // Fails the level directly, with no need to hurt the player. The revive offer then comes with
    // the fail panel and has to be declined before Restart appears.
    manager.ForceLevelFail();
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "LevelFailPanel"); }, 6.0));
    ASSERT_TRUE(world.Press("ReviveNoThanksButton"));
    EXPECT_FALSE(Shown(world, "RevivePanel")) << "the revive offer declined";
    // Declining runs the fail road once more; Restart is there once the panel has paid the level.
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "LevelFailedRestartButton"); }, 6.0));
    world.RunFor(0.2);
    ASSERT_TRUE(world.Press("LevelFailedRestartButton"));
    world.RunFrames(2);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_NE(GameManager::Instance.get(), &manager);
    EXPECT_EQ(GameManager::Instance->levelIndexAnalytics, 3);
    // The fail road ran twice, once for the forced fail and once when the offer was declined, and
    // Death counts both.
    EXPECT_EQ(PlayerPrefs::GetInt("Death"), 2);
}

TEST(LevelRoadTest, TheObjectivesPanelStopsTimeUntilItIsClosed) {
    TestWorld world;
    GameManager& manager = StartLevel(world, LevelSelectionNew::SNIPER, 2);
    // Both conditions are needed: the countdown also sets timeScale to 0, so stopped time alone
    // could end the wait before the panel is up.
    ASSERT_TRUE(
        world.RunUntil([&] { return Shown(world, "ObjectivesPanel") && Time::timeScale == 0.0f; }, 12.0));
    // The info objects are indexed by the kind of condition, so the level's first objective
    // decides which one must be lit.
    EXPECT_TRUE(manager.objectivesInfo[manager.activeObjectives.Conditions[0].condition]->activeSelf());
    ASSERT_TRUE(world.Press("ObjectivesCloseButton"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown(world, "ObjectivesPanel"));
}

}  // namespace
