#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "tests/campaign/hud/GameSceneFixture.h"

namespace {

// The head-shot and triple-kill badges of the fight's HUD show for a moment and go by themselves.
TEST(KillBadgeTest, TheKillBadgesShowForAMomentAndHideThemselves) {
    GameSceneFixture game;
    // The fight's HUD shows once the level's opening is over.
    ASSERT_TRUE(game.world.RunUntil([&] { return game.manager->gamePlayPanel->activeInHierarchy(); }, 15.0));
    for (void (GameManager::*show)() :
         {&GameManager::ActiveHeadshotBadge, &GameManager::ActivetripleKillBadge}) {
        (game.manager->*show)();
        game.world.RunFor(0.5);
        const bool shown =
            game.manager->headShotAnim->activeSelf() || game.manager->tripleKillAnim->activeSelf();
        EXPECT_TRUE(shown);
        game.world.RunFor(2.5);
        EXPECT_FALSE(game.manager->headShotAnim->activeSelf());
        EXPECT_FALSE(game.manager->tripleKillAnim->activeSelf());
    }
}

}  // namespace
