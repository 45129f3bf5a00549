/*
 * Plays the two finish showcase scenes against the clock and checks who is still alive at set
 * moments, what the level has counted, and which finishing camera or model is showing. Mode, rig
 * and level are set up before the scene is loaded, and GameManager::Instance is read only after
 * that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/HealthScript.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "player/camera/bulletcam/BulletFollow.h"
#include "player/camera/killcam/KillCamera.h"
#include "scenes/FinishShowcase.h"
#include "scenes/PlayerRig.h"
#include "scenes/WorldObjectsLevel.h"
#include "tests/support/TestWorld.h"

namespace {

int Living() {
    int living = 0;
    // Passing true takes in soldiers on inactive objects too; each one not yet dead adds one to
    // the count.
    for (const CombatAI::HealthScript* soldier : FindObjectsOfType<CombatAI::HealthScript>(true))
        living += !soldier->dead;
    return living;
}

// The level's barrel kills the three soldiers round it, once each; the far one is the level's last
// enemy and is finished by the show's finish.
TEST(FinishShowcaseTest, TheBarrelKillsTheSoldiersRoundItOnceEachAndTheKillCameraFliesToTheLast) {
    TestWorld world;
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerRig::Register();
    WorldObjectsLevel::Register();
    ASSERT_TRUE(world.LoadScene(FinishShowcase::kKillCameraScene));
    world.RunFor(1.0);
    // All four must still stand one second in, so the three deaths seen a second later belong to
    // the barrel.
    ASSERT_EQ(Living(), 4);
    world.RunFor(1.0);
    EXPECT_EQ(Living(), 1);
    const GameManager& level = *GameManager::Instance;
    EXPECT_EQ(level.objectiveStats[GameManager::isBarrelExplosion], 3);
    EXPECT_EQ(level.enemyKilled, 3);
    world.RunFor(2.2);
    KillCamera* camera = FindObjectOfType<KillCamera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(camera->killCamera->enabled());
    // The flight may begin at any frame, so this waits up to three seconds for it instead of
    // checking at a fixed moment.
    ASSERT_TRUE(world.RunUntil([&] { return camera->moveForward; }, 3.0));
}

TEST(FinishShowcaseTest, TheLastBulletFinishesTheLastSoldier) {
    TestWorld world;
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerRig::Register();
    WorldObjectsLevel::Register();
    ASSERT_TRUE(world.LoadScene(FinishShowcase::kBulletCameraScene));
    // Stops shortly before the end of the show: the last soldier still lives, and the wait below
    // gives the bullet six seconds to reach him.
    world.RunFor(4.2);
    ASSERT_EQ(Living(), 1);
    EXPECT_TRUE(GameManager::Instance->playerModelLastBullet->activeSelf());
    ASSERT_TRUE(world.RunUntil([] { return Living() == 0; }, 6.0));
    EXPECT_TRUE(GameManager::Instance->isLevelCompleted);
}

}  // namespace
