// The HUD's pickup button as the player sees it beside a dropped gun, drawn by the real renderer offscreen.
#include <gtest/gtest.h>

#include "campaign/GameManager.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/render/Picture.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "player/FPSPlayer.h"
#include "scenes/GameScene.h"
#include "scenes/PlayerRig.h"
#include "tests/scenes/OffscreenDrawTest.h"

namespace {

using PickupButtonDrawTest = OffscreenDrawTest;

// A canvas point (1280 x 720, origin at the centre) on the picture.
Color32 At(const Picture& picture, float x, float y) {
    return picture.At(static_cast<int>(picture.width / 2 + x * picture.width / 1280.0f),
                      static_cast<int>(picture.height / 2 + y * picture.height / 720.0f));
}

int Brightness(const Color32& c) {
    return c.r + c.g + c.b;
}

// Standing by a dropped gun lights the pickup button right of the crosshair, over the level.
TEST_F(PickupButtonDrawTest, StandingByADroppedGunDrawsThePickupButton) {
    PlayerRig::Register();
    GameScene::Register();
    SaveManager::Bootstrap();
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    PlayerPrefs::SetInt("currentLevel", 1);
    PlayerPrefs::SetInt("HasSeenScene", 1);  // the fight itself, not a first play's helicopter intro
    ASSERT_TRUE(world.LoadScene(GameScene::kScene));
    GameManager& level = *GameManager::Instance;
    ASSERT_TRUE(world.RunUntil([&] { return level.gamePlayPanel->activeInHierarchy(); }, 15.0));
    Picture before;
    ASSERT_TRUE(render->ReadScreen(before));
    const Vector3 feet = level.fpsPlayer->transform().position() - Vector3(0.0f, 1.0f, 0.0f);
    ASSERT_NE(Instantiate("Dropped Gun 0", feet + Vector3(0.0f, 0.3f, 1.0f), Quaternion::identity), nullptr);
    world.RunFor(0.5);
    ASSERT_TRUE(level.AssaultPickupBtn->activeInHierarchy());
    Picture shown;
    ASSERT_TRUE(render->ReadScreen(shown));
    // The box edge, clear of its caption: the button's pale tint over the level.
    EXPECT_GT(Brightness(At(shown, 470.0f, 95.0f)), Brightness(At(before, 470.0f, 95.0f)) + 30);
}

}  // namespace
