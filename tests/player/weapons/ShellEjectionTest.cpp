/*
 * Ejects pooled shells under a weapon object and checks when they let go of it, what velocity they
 * take along, when they return to the pool and when they make a sound. The player's condition
 * reaches a shell through the static ShellEjection::player, which all shells share, so a test that
 * depends on it writes it before calling Eject. Eject needs the pool and weapon that SetUp
 * creates. Time then passes in frames, and parentState together with the transform's parent tells
 * whether the shell still rides.
 */
#include "player/weapons/ShellEjection.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "tests/player/weapons/PoolFixture.h"

namespace {

class ShellEjectionTest : public PoolFixture {
protected:
    void SetUp() override {
        pool = &MakePool(2, {{"TestShell", 3}});
        weapon = &GameObject::Create("WeaponHolder");
    }

    // Ejects a shell as the weapon's routine does: placed, riding under the weapon, then started.
    ShellEjection& Eject(int duration = 5) {
        GameObject* shell = pool->SpawnPooledObj(1, Vector3::zero, Quaternion::identity);
        // Parented before InitializeShell, so the shell already rides with the weapon when its
        // timing starts.
        shell->transform().SetParent(&weapon->transform());
        ShellEjection& ejection = *shell->GetComponent<ShellEjection>();
        ejection.InitializeShell(0.25f, 0.25f, duration, 1);
        return ejection;
    }

    OrvikObjectPool* pool = nullptr;
    GameObject* weapon = nullptr;
};

TEST_F(ShellEjectionTest, AShellRidesWithTheWeaponUntilItsTimeThenDrops) {
    ShellEjection::player.shellParentTime = 0.5f;
    ShellEjection& shell = Eject();
    // The two readings, at 0.45 s and 0.55 s, lie on either side of the 0.5 s hold.
    RunGameTime(0.45);
    EXPECT_TRUE(shell.parentState);
    EXPECT_EQ(shell.transform().parent(), &weapon->transform());
    RunGameTime(0.1);
    EXPECT_FALSE(shell.parentState);
    EXPECT_EQ(shell.transform().parent(), nullptr);
}

TEST_F(ShellEjectionTest, InBulletTimeTheBulletTimeHoldApplies) {
    ShellEjection::player.shellParentTime = 0.2f;
    ShellEjection::player.shellBtParentTime = 0.6f;
    ShellEjection::player.bulletTimeActive = true;
    ShellEjection& shell = Eject();
    // By 0.5 s the ordinary hold of 0.2 s is long over, so a shell still riding proves that the
    // 0.6 s hold is the one in force.
    RunGameTime(0.5);
    EXPECT_TRUE(shell.parentState);
    RunGameTime(0.15);
    EXPECT_FALSE(shell.parentState);
}

// One row of the release table: set changes the shared player state from its defaults, and what
// names the row in a failure message.
struct ReleaseCase {
    const char* what;
    std::function<void(ShellPlayerState&)> set;
    bool releasedAtOnce;
};

class ShellReleaseRules : public ShellEjectionTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ShellReleaseRules, TheRiderLetsGoAtOnceOnlyWhenThePlayerDoesSomethingTheWeaponCannotCarryItThrough) {
    // Holds of 5 s cannot run out in the six frames below, so a release there comes from a rule.
    // The dead-zone hold is the exception: it is short enough to run out within them.
    ShellEjection::player.shellParentTime = 5.0f;
    ShellEjection::player.shellBtParentTime = 5.0f;
    ShellEjection::player.shellDzParentTime = 0.05f;
    GetParam().set(ShellEjection::player);
    // A duration of 10 s keeps the return to the pool out of the picture.
    ShellEjection& shell = Eject(10);
    world.RunFrames(6);
    EXPECT_EQ(!shell.parentState, GetParam().releasedAtOnce) << GetParam().what;
}

// The rows work in pairs: cancelSprint undoes the release by sprinting, prone needs moving as
// well, and riding on a platform overrides a weapon switch.
INSTANTIATE_TEST_SUITE_P(
    Rules, ShellReleaseRules,
    ::testing::Values(
        ReleaseCase{"standing still", [](ShellPlayerState&) {}, false},
        ReleaseCase{"weapon switch", [](ShellPlayerState& p) { p.switching = true; }, true},
        ReleaseCase{"sprinting", [](ShellPlayerState& p) { p.sprinting = true; }, true},
        ReleaseCase{"sprint cancelled", [](ShellPlayerState& p) { p.sprinting = p.cancelSprint = true; },
                    false},
        ReleaseCase{"prone and moving", [](ShellPlayerState& p) { p.prone = p.moving = true; }, true},
        ReleaseCase{"prone and still", [](ShellPlayerState& p) { p.prone = true; }, false},
        ReleaseCase{"dead-zone aiming", [](ShellPlayerState& p) { p.dzAiming = true; }, true},
        ReleaseCase{"on a platform, switching",
                    [](ShellPlayerState& p) { p.playerParented = p.switching = true; }, false}));

TEST_F(ShellEjectionTest, OnAMovingPlatformTheShellLeavesAfterItsTimeWithThePlayersVelocity) {
    ShellEjection::player.shellParentTime = 0.3f;
    ShellEjection::player.playerParented = true;
    ShellEjection::player.velocity = Vector3(2, 1, 0);
    ShellEjection& shell = Eject();
    RunGameTime(0.35);
    ASSERT_FALSE(shell.parentState);
    world.RunFrames(3);
    // Both components survive here, the vertical one included. The template has no gravity, so y
    // stays at 1.
    const Vector3 velocity = shell.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, 2.0f, 0.05f);
    EXPECT_NEAR(velocity.y, 1.0f, 0.05f);
}

TEST_F(ShellEjectionTest, AWalkingPlayerGivesTheDroppedShellOnlyHisHorizontalVelocity) {
    ShellEjection::player.shellParentTime = 0.1f;
    ShellEjection::player.moving = true;
    // The upward 3 must be dropped and the 1.5 along z kept, unlike on a platform.
    ShellEjection::player.velocity = Vector3(0, 3, 1.5f);
    ShellEjection& shell = Eject();
    RunGameTime(0.3);
    ASSERT_FALSE(shell.parentState);
    const Vector3 velocity = shell.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.y, 0.0f, 0.05f);
    EXPECT_NEAR(velocity.z, 1.5f, 0.05f);
}

TEST_F(ShellEjectionTest, TheShellGoesBackToItsRingAfterItsDuration) {
    ShellEjection& shell = Eject(2);
    RunGameTime(1.9);
    EXPECT_TRUE(shell.gameObject().activeSelf());
    RunGameTime(0.2);
    EXPECT_FALSE(shell.gameObject().activeSelf());
    // The shell hung under the weapon before, so this shows that recycling puts it back under the
    // pool.
    EXPECT_EQ(shell.transform().parent(), &pool->transform());
}

TEST_F(ShellEjectionTest, TheFirstLandingClinksOnceAndAShellWithoutSoundsStaysQuiet) {
    ShellEjection& shell = Eject();
    shell.shellSounds = {Clip(0.3f)};
    // Called directly with an empty Collision, so no floor or real contact is needed.
    shell.OnCollisionEnter(Collision{});
    EXPECT_FALSE(shell.soundState);
    // nextActive of ring 0 serves as the sound detector: it starts at 0 and moves on when an
    // emitter is handed out.
    const int emitter = pool->objRegistry[0].nextActive;
    EXPECT_EQ(emitter, 1);
    shell.OnCollisionEnter(Collision{});
    EXPECT_EQ(pool->objRegistry[0].nextActive, emitter);  // no second clink

    ShellEjection& quiet = Eject();
    quiet.OnCollisionEnter(Collision{});
    // The landing is used up even without sounds, yet no emitter is taken from ring 0.
    EXPECT_FALSE(quiet.soundState);
    EXPECT_EQ(pool->objRegistry[0].nextActive, emitter);
}

}  // namespace
