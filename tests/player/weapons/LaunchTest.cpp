/*
 * Tests how shells, grenades and arrows leave a weapon. The fixture builds a small object pool, a
 * turned weapon with an ejection port, and a gun record that each test adjusts. A test takes an
 * object from its ring, passes it to LaunchShell or LaunchProjectile, and reads the components it
 * set up; where flight matters it runs a frame or two first and then reads the rigidbody's
 * velocity. The impulse rule is plain arithmetic and needs no world.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/GrenadeObject.h"
#include "player/weapons/GunData.h"
#include "player/weapons/ProjectileLaunch.h"
#include "player/weapons/ShellEjection.h"
#include "player/weapons/ShellLaunch.h"
#include "tests/player/weapons/PoolFixture.h"

namespace {

class LaunchTest : public PoolFixture {
protected:
    void SetUp() override {
        // Ring 0 gets one object of its own and the listed templates follow from ring 1, so shells
        // are 1, arrows 2 and grenades 3. The pool indices set on the gun must match this order.
        pool = &MakePool(1, {{"TestShell", 2}, {"TestArrow", 2}, {"TestGrenade", 2}});
        weapon = &GameObject::Create("Weapon");
        // The quarter turn makes local and world axes differ, so a launch that forgets the
        // weapon's rotation shows up: local +x becomes world -z, and local +z becomes world +x.
        weapon->transform().SetEulerAngles({0, 90, 0});
        port = &GameObject::Create("EjectPort");
        port->transform().SetParent(&weapon->transform(), false);
        port->transform().SetLocalPosition(Vector3(0.05f, 0, 0.1f));
        gun.spawnShell = true;
        gun.shellRBPoolIndex = 1;
    }

    // The ring must be one that SetUp filled, because the result is dereferenced. Each ring holds
    // two objects, so a third take in one test would return the first again.
    GameObject& Take(int ring) {
        return *pool->SpawnPooledObj(ring, port->transform().position(), Quaternion::identity);
    }

    OrvikObjectPool* pool = nullptr;
    GameObject* weapon = nullptr;
    GameObject* port = nullptr;
    GunData gun;
};

TEST_F(LaunchTest, AShellLeavesThePortSidewaysUpAndForwardTurnedByTheWeapon) {
    GameObject& shell = Take(1);
    const Vector3 local = LaunchShell(shell, gun, port->transform(), weapon->transform(), false);
    // The returned direction is checked against ranges, not exact numbers; sideways, for example,
    // it may be 0.7 to 1.1 times shellSide. It is in weapon space and does not yet include
    // shellForce, which is why the flight check below applies both.
    EXPECT_GE(local.x, 0.7f * gun.shellSide);
    EXPECT_LE(local.x, 1.1f * gun.shellSide);
    EXPECT_GE(local.y, 0.6f * gun.shellUp);
    EXPECT_LE(local.y, 1.1f * gun.shellUp);
    EXPECT_GE(local.z, 0.4f * gun.shellForward);
    EXPECT_LE(local.z, 0.6f * gun.shellForward);
    EXPECT_EQ(shell.transform().parent(), &weapon->transform());  // rides with the weapon
    ShellEjection& ejection = *shell.GetComponent<ShellEjection>();
    EXPECT_TRUE(ejection.parentState);
    EXPECT_EQ(ejection.RBPoolIndex, 1);

    ShellEjection::player.shellParentTime = 0;  // let it go at once, to read its flight alone
    world.RunFrames(2);
    const Vector3 expected = weapon->transform().rotation() * local * gun.shellForce;
    const Vector3 velocity = shell.GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, expected.x, 0.02f);
    EXPECT_NEAR(velocity.z, expected.z, 0.02f);  // the weapon's turn carried the sideways push onto -z
}

struct ScaleCase {
    Vector3 authored;
    bool thirdPerson;
    float factor;
};

class ShellScaleRule : public LaunchTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ShellScaleRule, ThirdPersonShrinksBigShellsAndGrowsSmallOnes) {
    gun.shellScale = GetParam().authored;
    GameObject& shell = Take(1);
    LaunchShell(shell, gun, port->transform(), weapon->transform(), GetParam().thirdPerson);
    // In third person a scale of 4 shrinks to 4 * 0.65 = 2.6 and a scale of 1 grows to 1.5; in
    // first person the authored scale stays.
    EXPECT_NEAR(shell.transform().localScale().x, GetParam().authored.x * GetParam().factor, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Views, ShellScaleRule,
                         ::testing::Values(ScaleCase{Vector3(1, 1, 1), false, 1.0f},
                                           ScaleCase{Vector3(1, 1, 1), true, 1.5f},
                                           ScaleCase{Vector3(4, 4, 4), true, 0.65f},
                                           ScaleCase{Vector3(4, 4, 4), false, 1.0f}));

struct ImpulseCase {
    bool pull;
    float hold;
    float expected;
};

class ProjectileImpulseRule : public ::testing::TestWithParam<ImpulseCase> {};

// With pull on, the impulse is force * hold + minimum: 14 * 0.5 + 4 = 11, and a full hold gives
// 18. With pull off, both the hold and the minimum are ignored and the full 14 applies.
TEST_P(ProjectileImpulseRule, AHoldScaledThrowAddsTheMinimum) {
    GunData thrown;
    thrown.projectileForce = 14;
    thrown.minimumProjForce = 4;
    thrown.pullProjectileForce = GetParam().pull;
    EXPECT_FLOAT_EQ(ProjectileImpulse(thrown, GetParam().hold), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Holds, ProjectileImpulseRule,
                         ::testing::Values(ImpulseCase{false, 0.5f, 14}, ImpulseCase{true, 0, 4},
                                           ImpulseCase{true, 0.5f, 11}, ImpulseCase{true, 1, 18}));

TEST_F(LaunchTest, AGrenadesFuseShortensWithTheHoldAndItFliesAlongTheSpray) {
    gun.projectilePoolIndex = 3;
    gun.projectileForce = 10;
    gun.fuseTime = 2;
    ProjectileShot shot;
    shot.direction = Vector3(0.1f, 0, 1);
    shot.holdFraction = 1;
    GameObject& held = Take(3);
    LaunchProjectile(held, gun, shot);
    // A full hold uses up the whole 2 s fuse but still leaves 0.2 s; no hold gives 2 + 0.2 = 2.2
    // s.
    EXPECT_NEAR(held.GetComponent<GrenadeObject>()->fuseTimeAmt, 0.2f, 1e-5f);
    shot.holdFraction = 0;
    GameObject& quick = Take(3);
    LaunchProjectile(quick, gun, shot);
    EXPECT_NEAR(quick.GetComponent<GrenadeObject>()->fuseTimeAmt, 2.2f, 1e-5f);
    world.RunFrames(1);
    const Vector3 velocity = quick.GetComponent<Rigidbody>()->velocity();
    // An impulse of 10 along (0.1, 0, 1) gives about 10 forward and 1 sideways.
    EXPECT_NEAR(velocity.z, 10.0f, 0.05f);
    EXPECT_NEAR(velocity.x, 1.0f, 0.05f);
}

TEST_F(LaunchTest, AnArrowTakesItsBonusAndStrengthFromTheHoldAndHidesWhenLaunchedInsideTheLens) {
    gun.projectilePoolIndex = 2;
    gun.projectileForce = 30;
    ProjectileShot shot;
    shot.holdFraction = 0.5f;
    shot.thirdPerson = true;
    shot.cameraForward = Vector3(1, 0, 0);
    // The shot and the camera point along different axes so that the velocity check can tell which
    // one the arrow followed.
    shot.direction = Vector3(0, 0, 1);
    ArrowObject& arrow = *Take(2).GetComponent<ArrowObject>();
    LaunchProjectile(arrow.gameObject(), gun, shot);
    EXPECT_FLOAT_EQ(arrow.damageAddAmt, arrow.damageAdd * 0.5f);
    // The half hold sets the damage bonus and velFactor, yet the launch speed checked below is
    // still the full 30.
    EXPECT_FLOAT_EQ(arrow.velFactor, 0.5f);
    EXPECT_EQ(arrow.objectPoolIndex, 2);
    EXPECT_FLOAT_EQ(arrow.visibleDelay, 0.2f);
    world.RunFrames(1);
    EXPECT_NEAR(arrow.myRigidbody->velocity().x, 30.0f, 0.1f);  // third person: along the camera

    shot.thirdPerson = false;
    ArrowObject& aimed = *Take(2).GetComponent<ArrowObject>();
    LaunchProjectile(aimed.gameObject(), gun, shot);
    EXPECT_FLOAT_EQ(aimed.visibleDelay, 0.0f);
    // Even with both flags set, a first-person launch is expected to have no delay; relaunching
    // the same arrow also shows that the value is written again each time.
    shot.nearClipBelowTenth = true;
    shot.deadZoneAiming = true;
    LaunchProjectile(aimed.gameObject(), gun, shot);
    EXPECT_FLOAT_EQ(aimed.visibleDelay, 0.0f);
}

}  // namespace
