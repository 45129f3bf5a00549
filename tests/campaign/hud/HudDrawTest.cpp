// The campaign HUD and the pause panel as the player sees them, drawn by the real renderer offscreen.
#include <gtest/gtest.h>

#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Picture.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/scenes/OffscreenDrawTest.h"

namespace {

using HudDrawTest = OffscreenDrawTest;

// A canvas point (1280 x 720, origin at the centre) on the 640 x 360 picture.
Color32 At(const Picture& picture, float x, float y) {
    return picture.At(static_cast<int>(picture.width / 2 + x * picture.width / 1280.0f),
                      static_cast<int>(picture.height / 2 + y * picture.height / 720.0f));
}

TEST_F(HudDrawTest, TheFightShowsTheHealthBarAndThePausePanelItsButtons) {
    PlayerRig::Register();
    GameScene::Register();
    SaveManager::Bootstrap();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 1);
    PlayerPrefs::SetInt("HasSeenScene", 1);  // the fight itself, not a first play's helicopter intro
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    world.RunFor(7.5);
    Picture playing;
    ASSERT_TRUE(render->ReadScreen(playing));
    const Color32 bar = At(playing, -560.0f, 285.0f);
    EXPECT_GT(bar.g, 150) << "the full health bar is green at the top left";
    EXPECT_GT(bar.g, bar.r + 60);

    ASSERT_TRUE(world.Press("PauseButton"));
    world.RunFrames(1);
    Picture paused;
    ASSERT_TRUE(render->ReadScreen(paused));
    const Color32 shade = At(paused, -560.0f, 0.0f);
    EXPECT_LT(shade.r, 60) << "the pause panel darkens the level";
    EXPECT_GE(shade.b, shade.r);
    const Color32 resume = At(paused, -100.0f, -70.0f);
    EXPECT_GT(resume.g, resume.r) << "the green resume button";
    EXPECT_GT(resume.g, resume.b);
}

}  // namespace
