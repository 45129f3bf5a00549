#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "player/body/PlayerBody.h"
#include "player/body/PlayerCharacter.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/player/PlayerTestWorld.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

#if defined(__SANITIZE_ADDRESS__)
void OnMalloc(const volatile void*, std::size_t) {
    if (counting) allocations++;
}
void OnFree(const volatile void*) {}

bool InstallHooks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    return installed;
}
#endif

class PlayerCharacterAllocationTest : public PlayerTestWorld {};

// The body's own frame behind a walking, firing player: placing, turning, the animator parameters and
// the bone offsets, called directly so only its cost is counted.
TEST_F(PlayerCharacterAllocationTest, TheBodysFrameAllocatesNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    ASSERT_TRUE(InstallHooks());
    Load(LevelSelectionNew::ASSAULT);
    auto& body =
        *PlayerBody::Build(player->PlayerWeaponsComponent->SlotCount()).GetComponent<PlayerCharacter>();
    body.spineBone = body.chestBone;
    body.spineAngles = Vector3(5.0f, 10.0f, 0.0f);
    player->CameraControlComponent->thirdPersonActive = true;
    Input().moveY = 1.0f;
    world.RunFrames(30);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 120; ++i) {
        Weapon().shootStartTime = Time::time + 0.01f * static_cast<float>(i);
        body.Update();
        body.LateUpdate();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
#endif
}

}  // namespace
