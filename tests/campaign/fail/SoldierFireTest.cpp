#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "player/FPSPlayer.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// A player who stands in the open and never fights back is worn down by the soldiers' fire: they take the
// player's camera as their line-of-fire point, so their bursts are not skipped as blocked.
TEST(SoldierFireTest, APlayerWhoDoesNotFightBackIsWornDown) {
    GameSceneFixture game;
    ASSERT_NE(game.manager, nullptr);
    FPSPlayer* player = game.manager->fpsPlayer.get();
    ASSERT_NE(player, nullptr);
    const float full = player->hitPoints;
    EXPECT_TRUE(game.world.RunUntil([&] { return player->hitPoints < full - 10.0f; }, 60.0));
}

}  // namespace
