#include <gtest/gtest.h>

#include "kit/NPCAttack.h"
#include "tests/kit/KitTestWorld.h"
#include "tests/support/SanitizerAllocations.h"

namespace {

class KitAllocationTest : public KitTestWorld {};

// A soldier's senses, target choice and gun in steady state, called directly so only their cost is
// counted: looking at the player, choosing among the registered characters, and firing bursts at him.
TEST_F(KitAllocationTest, ASoldiersLookingChoosingAndFiringAllocateNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation hooks need the sanitizer build";
#else
    ASSERT_TRUE(SanitizerAllocations::InstallHooks());
    Load();
    player->invulnerable = true;
    AI& soldier = Spawn(KitSceneCharacters::kSoldier, {0.0f, 0.0f, -2.0f}, 180.0f,
                        [](AI& self) { self.standWatch = true; });
    Spawn(KitSceneCharacters::kGuard, {8.0f, 0.0f, 0.0f}, 0.0f, [](AI& self) { self.standWatch = true; });
    world.RunFor(3.0);
    soldier.SetEnabled(false);
    soldier.SetEnabled(true);
    soldier.StopAllCoroutines();
    soldier.TargetPlayer();
    NPCAttack& gun = *soldier.NPCAttackComponent;
    for (int i = 0; i < 30; ++i) {
        soldier.CanSeeTarget();
        gun.Update();
        gun.LateUpdate();
    }
    SanitizerAllocations::Start();
    for (int i = 0; i < 120; ++i) {
        soldier.CanSeeTarget();
        registry->FindClosestTarget(&soldier.gameObject(), soldier, soldier.transform().position(), 30.0f, 2);
        if (i % 20 == 0) gun.Fire();
        gun.Update();
        gun.LateUpdate();
    }
    EXPECT_EQ(SanitizerAllocations::Stop(), 0);
    EXPECT_TRUE(soldier.targetVisible);
#endif
}

}  // namespace
