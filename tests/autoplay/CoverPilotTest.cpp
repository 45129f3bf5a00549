// The scripted player of the cover mode: what it does with its hands while walking, behind an empty gun
// and with enemies in and out of sight.
#include <gtest/gtest.h>

#include "autoplay/CoverPilot.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"
#include "player/weapons/WeaponBehavior.h"
#include "tests/cover/CoverArena.h"

namespace {

using CoverStrike::CS_Enemy;

GameObject& Wall(const Vector3& at, const Vector3& size) {
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(at);
    wall.AddComponent<BoxCollider>().SetSize(size);
    Physics::SyncTransforms();
    return wall;
}

TEST(CoverPilotTest, WhileTheRigWalksBetweenCoversTheHandsStayStill) {
    CoverArena arena;
    arena.Enemy(Vector3(0, 0, 15));
    arena.world.RunFrames(2);
    arena.Stand(true);
    CoverPilot pilot;
    const VirtualPad pad = pilot.Step(*arena.body, *arena.cover, Time::time);
    EXPECT_FALSE(pad.fire);
    EXPECT_EQ(pad.lookX, 0.0f);
    EXPECT_EQ(pad.lookY, 0.0f);
    EXPECT_EQ(pilot.Target(), nullptr);
}

TEST(CoverPilotTest, AnEmptyGunIsReloadedBehindTheCoverWithoutFiring) {
    CoverArena arena;
    arena.Enemy(Vector3(0, 0, 15));
    arena.world.RunFrames(2);
    WeaponBehavior& gun = *arena.body->WeaponBehaviorComponent;
    gun.bulletsLeft = 0;
    gun.ammo = 30;
    CoverPilot pilot;
    const VirtualPad pad = pilot.Step(*arena.body, *arena.cover, Time::time);
    EXPECT_TRUE(pad.reload);
    EXPECT_FALSE(pad.fire);
    arena.cover->isReloading = true;
    EXPECT_FALSE(pilot.Step(*arena.body, *arena.cover, Time::time).reload) << "not pressed again meanwhile";
}

// The nearer enemy stands behind a wall taller than a standing player's eye: the pilot turns on the
// farther one in the open, and fires only once the sights are on him.
TEST(CoverPilotTest, TheNearestEnemyInSightOfAStandingPlayerIsFoughtAndFireWaitsForTheSights) {
    CoverArena arena;
    // The pad's look reaches the view through the input's bindings.
    InputSystem input;
    CS_Enemy& hidden = arena.Enemy(Vector3(0, 0, 12));
    CS_Enemy& open = arena.Enemy(Vector3(12, 0, 20));
    Wall(Vector3(0, 1.5f, 9), Vector3(3, 3, 0.5f));
    arena.world.RunFrames(2);
    CoverPilot pilot;
    VirtualPad pad = pilot.Step(*arena.body, *arena.cover, Time::time);
    ASSERT_EQ(pilot.Target(), &open);
    EXPECT_NE(pilot.Target(), &hidden);
    EXPECT_GT(pad.lookX, 0.0f) << "turns right, toward him";
    EXPECT_FALSE(pad.fire) << "not yet on him";
    bool fired = false;
    arena.world.RunUntil(
        [&] {
            pad = pilot.Step(*arena.body, *arena.cover, Time::time);
            pad.Apply();
            fired = fired || pad.fire;
            return fired;
        },
        5.0);
    EXPECT_TRUE(fired) << "fires once the sights have come round";
}

}  // namespace
