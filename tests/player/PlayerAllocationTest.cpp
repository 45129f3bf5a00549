#include <gtest/gtest.h>

#include "platform/store/PlayerPrefs.h"
#include "tests/player/MotorTestWorld.h"
#include "tests/player/PlayerTestWorld.h"
#include "tests/support/SanitizerAllocations.h"

namespace {

class PlayerAllocationTest : public PlayerTestWorld {};

// The player's own per-frame work (bullet time, zoom, regeneration with the HUD refresh, crosshair
// ray and placement, hit marker) in steady state, called directly so only its cost is counted.
TEST_F(PlayerAllocationTest, ThePlayersFrameAllocatesNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    ASSERT_TRUE(SanitizerAllocations::InstallHooks());
    Load(LevelSelectionNew::SNIPER);
    PlayerPrefs::SetInt("Start_CutScene", 1);
    player->regenerateHealth = true;
    player->hitPoints = 20.0f;
    player->timeLastDamaged = -100.0f;
    player->raycastCrosshair = true;
    player->scope1->SetActive(true);
    Input().zoomHold = true;
    PressBulletTime();
    player->UpdateHitTime();
    world.RunFrames(30);
    const float before = player->hitPoints;
    SanitizerAllocations::Start();
    for (int i = 0; i < 120; ++i) {
        player->Update();
        player->LateUpdate();
    }
    EXPECT_EQ(SanitizerAllocations::Stop(), 0);
    EXPECT_GT(player->hitPoints, before) << "regeneration ran";
    EXPECT_LT(player->hitPoints, 100.0f);
    EXPECT_TRUE(player->zoomed);
    EXPECT_TRUE(player->bulletTimeActive);
#endif
}

class MotorAllocationTest : public MotorTestWorld {};

// The motor's frame and fixed step while walking, leaning and while swimming under water (ground and
// lean probes, stamina, stance heights, water speeds, the drowning clock), called directly.
TEST_F(MotorAllocationTest, TheMotorsFrameAndStepAllocateNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    ASSERT_TRUE(SanitizerAllocations::InstallHooks());
    Load();
    for (const bool underWater : {false, true}) {
        SCOPED_TRACE(underWater);
        Place(underWater ? WorldObjectsLevel::kPoolCentre + Vector3(0.0f, -2.0f, 0.0f)
                         : Vector3(4.0f, 1.0f, 4.0f));
        Stick(0.3f, 1.0f);
        Drive(&MotorInput::leanRightHold, !underWater);
        world.RunFor(1.0);
        SanitizerAllocations::Start();
        for (int i = 0; i < 120; ++i) {
            Walker().Update();
            Walker().FixedUpdate();
        }
        EXPECT_EQ(SanitizerAllocations::Stop(), 0);
        EXPECT_EQ(Walker().holdingBreath, underWater);
        EXPECT_TRUE(Walker().moving);
    }
#endif
}

}  // namespace
