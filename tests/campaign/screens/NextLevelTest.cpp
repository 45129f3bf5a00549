// Next on the complete screen plays the next level as a fresh level: its layout, its player on the
// ground, its camera drawing the world, its time running.
#include <gtest/gtest.h>

#include <string>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(NextLevelTest, TheNextLevelAfterAWinStandsOnItsGroundAndDrawsTheWorld) {
    TestWorld world;
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 1);
    PlayerPrefs::SetInt("LevelCount", 1);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    world.RunFor(7.5);
    // Kept as a plain pointer to recognise the change of manager later. It is read only while the
    // first level is still loaded; after that just the address is compared.
    GameManager* first = GameManager::Instance.get();
    for (int i = 0; i < first->totalEnemies; ++i)
        first->OnEnemyKilled();
    ASSERT_TRUE(world.RunUntil([&] { return world.Find("LevelCompletePanel") != nullptr; }, 12.0));
    world.RunFor(4.5);
    ASSERT_TRUE(world.Press("LevelCompleteNextButton"));
    // Instance is tested before the comparison, because during the change of scene it may be
    // empty, and an empty one also differs from first.
    ASSERT_TRUE(
        world.RunUntil([&] { return GameManager::Instance && GameManager::Instance.get() != first; }, 5.0));
    // Eight seconds cover the next level's loading screen and countdown, so time must be running
    // at the check below.
    world.RunFor(8.0);
    GameManager& next = *GameManager::Instance;
    EXPECT_EQ(next.levelIndexAnalytics, 2);
    EXPECT_EQ(Time::timeScale, 1.0f);
    ASSERT_TRUE(next.mainCamera);
    EXPECT_GE(next.mainCamera->farClipPlane, 250.0f);
    // The layout's name comes from levelIndex and not from the level number checked above; the two
    // need not be equal.
    const std::string layout = "Assault Layout " + std::to_string(next.levelIndex);
    EXPECT_NE(GameObject::Find(layout), nullptr) << layout << " is kept";
    // Under normal gravity a free fall passes 2 m in about 0.64 s, so a player without ground
    // would be far below this mark by now.
    const float y = next.fpsPlayer->transform().position().y;
    EXPECT_GT(y, -2.0f) << "the player stands on the level, not under it";
}

}  // namespace
