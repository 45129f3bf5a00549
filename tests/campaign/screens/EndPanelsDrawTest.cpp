// The end panels as the player sees them, drawn by the real renderer offscreen.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Picture.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/scenes/OffscreenDrawTest.h"

namespace {

using EndPanelsDrawTest = OffscreenDrawTest;

TEST_F(EndPanelsDrawTest, AWonLevelShowsTheGreenCompletePanelOverTheLevel) {
    PlayerRig::Register();
    GameScene::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 1);
    // A returning player: the helicopter intro is behind him.
    PlayerPrefs::SetInt("HasSeenScene", 1);
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    // Long enough for the loading screen and the countdown to pass, so the first picture shows the
    // level itself.
    world.RunFor(7.5);
    GameManager& manager = *GameManager::Instance;
    Picture playing;
    ASSERT_TRUE(render->ReadScreen(playing));
    // Middle column, four rows from the end of the picture's height, where the sky is expected.
    const Color32 sky = playing.At(playing.width / 2, playing.height - 4);
    EXPECT_GT(sky.b, sky.r) << "the level is in view once the countdown is over";
    for (int i = 0; i < manager.totalEnemies; ++i)
        manager.OnEnemyKilled();
    ASSERT_TRUE(world.RunUntil([&] { return manager.levelCompletePanel->activeSelf(); }, 12.0));
    // The panel has only just become active; one more frame draws it before the screen is read.
    world.RunFrames(1);
    Picture won;
    ASSERT_TRUE(render->ReadScreen(won));
    // Eight pixels in from the side at half height, where the panel's tint is expected. Green must
    // exceed red and blue yet stay under 90 of 255.
    const Color32 panel = won.At(8, won.height / 2);
    EXPECT_GT(panel.g, panel.r) << "the complete panel's green";
    EXPECT_GT(panel.g, panel.b);
    EXPECT_LT(panel.g, 90) << "a dark tint the rows read on";
}

}  // namespace
