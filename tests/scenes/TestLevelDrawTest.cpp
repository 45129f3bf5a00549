#include <gtest/gtest.h>

#include <algorithm>

#include "menu/LevelSelectionNew.h"
#include "platform/render/Picture.h"
#include "scenes/PlayerRig.h"
#include "scenes/TestLevel.h"
#include "tests/scenes/OffscreenDrawTest.h"

namespace {

// The test level seen through the player's camera, drawn by the real renderer on SDL's offscreen driver.
using TestLevelDrawTest = OffscreenDrawTest;

TEST_F(TestLevelDrawTest, TheSpawnViewShowsSkyWallsFloorAndTheCrosshair) {
    PlayerRig::Register();
    TestLevel::Register();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    ASSERT_TRUE(world.LoadScene(TestLevel::kScene));
    world.RunFor(2.4);  // past the fade-in from black (0.8 s held, 1.5 s clearing)
    Picture picture;
    ASSERT_TRUE(render->ReadScreen(picture));
    const int cx = picture.width / 2;
    const Color32 sky = picture.At(cx, picture.height - 4);
    EXPECT_GT(sky.b, sky.r) << "the sky above the far wall";
    const Color32 floor = picture.At(cx, 4);
    EXPECT_GT(floor.g, 40);
    EXPECT_LT(floor.b, floor.g) << "the lit grey-green floor";
    int brightest = 0;
    for (int y = picture.height / 2 + 2; y < picture.height / 2 + 16; ++y)
        brightest = std::max(brightest, static_cast<int>(picture.At(cx, y).g));
    EXPECT_GT(brightest, 215) << "the crosshair's upper tick over the grey wall";
    const Color32 centre = picture.At(cx, picture.height / 2);
    EXPECT_LT(centre.r, 220) << "the crosshair leaves its centre open";
}

}  // namespace
