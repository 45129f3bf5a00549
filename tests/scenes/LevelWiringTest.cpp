#include <gtest/gtest.h>

#include "ai/guns/GunHooks.h"
#include "campaign/GameManager.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// The soldiers' take-cover call reaches the level, which then rests the call for a few seconds.
TEST(LevelWiringTest, TheSoldiersTakeCoverCallRestsAfterItIsHeard) {
    GameSceneFixture game;
    ASSERT_TRUE(game.world.RunUntil([&] { return game.manager->gamePlayPanel->activeInHierarchy(); }, 15.0));
    ASSERT_TRUE(CombatAI::GunHooks::playCoverSound);
    game.manager->allowCoverSound = true;
    CombatAI::GunHooks::playCoverSound();
    EXPECT_FALSE(game.manager->allowCoverSound);
    game.world.RunFor(5.0);
    EXPECT_TRUE(game.manager->allowCoverSound);
}

}  // namespace
