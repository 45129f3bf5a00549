#include <gtest/gtest.h>

#include "player/body/PlayerBody.h"
#include "player/body/PlayerCharacter.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/player/PlayerTestWorld.h"
#include "tests/support/SanitizerAllocations.h"

namespace {

class PlayerCharacterAllocationTest : public PlayerTestWorld {};

// The body's own frame behind a walking, firing player: placing, turning, the animator parameters and
// the bone offsets, called directly so only its cost is counted.
TEST_F(PlayerCharacterAllocationTest, TheBodysFrameAllocatesNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    ASSERT_TRUE(SanitizerAllocations::InstallHooks());
    Load(LevelSelectionNew::ASSAULT);
    auto& body =
        *PlayerBody::Build(player->PlayerWeaponsComponent->SlotCount()).GetComponent<PlayerCharacter>();
    body.spineBone = body.chestBone;
    body.spineAngles = Vector3(5.0f, 10.0f, 0.0f);
    player->CameraControlComponent->thirdPersonActive = true;
    Input().moveY = 1.0f;
    world.RunFrames(30);
    SanitizerAllocations::Start();
    for (int i = 0; i < 120; ++i) {
        Weapon().shootStartTime = Time::time + 0.01f * static_cast<float>(i);
        body.Update();
        body.LateUpdate();
    }
    EXPECT_EQ(SanitizerAllocations::Stop(), 0);
#endif
}

}  // namespace
