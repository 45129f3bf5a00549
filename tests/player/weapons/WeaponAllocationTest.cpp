#include "tests/player/weapons/WeaponTestWorld.h"
#include "tests/platform/animation/AllocationCounter.h"

namespace {
class WeaponAllocationTest : public WeaponTestWorld {};

// Automatic fire once warm: the fire request, the shot with its kick, spray, aim and hit rays, the
// scheduled sound and the camera shake, and the weapon's per-frame work with the HUD labels.
TEST_F(WeaponAllocationTest, SustainedGunfireAllocatesNothing) {
    LoadArmed();
    Board(10.0f);
    Weapon().hitObject = nullptr;
    Weapon().ammo = 999;
    Weapon().bulletsPerClip = 999;
    Weapon().bulletsLeft = 900;
    Weapon().shotSpread = 0.02f;
    Weapon().useViewClimb = true;
    Weapon().kickUp = 0.5f;
    Weapon().showEffects = true;
    for (int frame = 0; frame < 300; ++frame) {
        Weapon().Fire();
        world.RunFrames(1);
    }
    // The test backend's record of voices has grown; emptied, it keeps its room.
    AudioSystem::Null()->ClearRecords();
    const int shotsBefore = WeaponBehavior::bulletCount;
    int counted = 0;
    for (int frame = 0; frame < 120; ++frame) {
        AllocationCounter::Start();
        Weapon().Update();
        Weapon().Fire();
        counted += static_cast<int>(AllocationCounter::Stop());
        world.RunFrames(1);
    }
    EXPECT_EQ(counted, 0);
    EXPECT_GE(WeaponBehavior::bulletCount - shotsBefore, 19) << "two seconds of fire at 0.1 s";
}
}  // namespace
