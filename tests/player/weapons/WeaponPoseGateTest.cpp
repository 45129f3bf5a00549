/*
 * Checks when stance, sprint, climbing and lowering keep a weapon from shooting. The first test is
 * a plain table: PoseGate takes a set of readings and returns a verdict, with no world involved.
 * The fixture tests go the longer way: they write the readings into weapon.rig, run frames so that
 * the weapon takes them up, and then look at canShoot, the recovery time, the pose flags and the
 * player parts the weapon drives. Readings have to be written before the frame that is meant to
 * see them.
 */
#include <functional>
#include <vector>

#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehaviorPose.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

struct PoseCase {
    const char* name;
    // Edits the forward sprint in place. The prone cases replace it altogether, so a case may not
    // rely on earlier values surviving.
    std::function<void(PoseReadings&)> set;
    PoseGateResult expected;
};

// A forward sprint of the standing player, the starting point most cases change one thing of.
PoseReadings ForwardSprint() {
    PoseReadings pose;
    pose.sprinting = true;
    pose.verticalInput = 1.0f;
    // With this set, losing the forward input is enough to end the sprint, which is why the plain
    // strafing case expects Recover.
    pose.forwardSprintOnly = true;
    pose.moving = true;
    return pose;
}

TEST(WeaponPoseGate, TheStanceDecidesWhetherTheWeaponMayShoot) {
    using R = PoseGateResult;
    // The neighbouring cases mark the limits. A fall of 0.7 still counts as sprinting and one of
    // 0.8 gives Normal, so the threshold lies between them.
    const std::vector<PoseCase> cases = {
        {"forward sprint", [](PoseReadings&) {}, R::Sprinting},
        {"standing", [](PoseReadings& p) { p.sprinting = false; }, R::Normal},
        {"sprint button held, standing still",
         [](PoseReadings& p) {
             p.verticalInput = 0.0f;
             p.moving = false;
         },
         R::Recover},
        {"strafing in a forward-only sprint", [](PoseReadings& p) { p.verticalInput = 0.0f; }, R::Recover},
        {"strafing in a sprint any way",
         [](PoseReadings& p) {
             // The moving flag stays true from the base pose. In a sprint any way it is movement
             // that counts: the wall case below keeps the forward input, drops moving and gets
             // Recover.
             p.verticalInput = 0.0f;
             p.forwardSprintOnly = false;
         },
         R::Sprinting},
        {"pushing forward against a wall, sprint any way",
         [](PoseReadings& p) {
             p.forwardSprintOnly = false;
             p.moving = false;
         },
         R::Recover},
        {"crouched", [](PoseReadings& p) { p.crouched = true; }, R::Normal},
        {"zoomed with a gun", [](PoseReadings& p) { p.zoomedGun = true; }, R::Normal},
        {"sprint cancelled", [](PoseReadings& p) { p.cancelSprint = true; }, R::Normal},
        {"in a jump", [](PoseReadings& p) { p.airborneJumping = true; }, R::Normal},
        {"falling far", [](PoseReadings& p) { p.fallingDistance = 0.8f; }, R::Normal},
        {"falling a little", [](PoseReadings& p) { p.fallingDistance = 0.7f; }, R::Sprinting},
        {"fire held", [](PoseReadings& p) { p.fireHold = true; }, R::Normal},
        {"reloading", [](PoseReadings& p) { p.reloading = true; }, R::Normal},
        {"reloading where the motor allows it in a sprint",
         [](PoseReadings& p) {
             p.reloading = true;
             p.sprintReload = true;
         },
         R::Sprinting},
        {"prone, lying still",
         [](PoseReadings& p) {
             // Starts from default readings, so that the result comes from lying prone and not
             // from the sprint in the base pose.
             p = PoseReadings{};
             p.prone = true;
         },
         R::Recover},
        {"prone, crawling sideways",
         [](PoseReadings& p) {
             p = PoseReadings{};
             p.prone = true;
             p.horizontalInput = -1.0f;
         },
         R::Sprinting},
        {"prone, crawling with fire held",
         [](PoseReadings& p) {
             // Holding fire turns a standing sprint into Normal, but a crawl stays blocked, so
             // prone movement has to win over the trigger.
             p = PoseReadings{};
             p.prone = true;
             p.horizontalInput = 1.0f;
             p.fireHold = true;
         },
         R::Sprinting},
        {"weapon lowered", [](PoseReadings& p) { p.hidden = true; }, R::Recover},
        {"weapon lowered on a climb",
         [](PoseReadings& p) {
             // Lowered needs both flags: hidden alone gives Recover, and climbLowered alone leaves
             // the sprint verdict as it was.
             p.hidden = true;
             p.climbLowered = true;
         },
         R::Lowered},
        {"climbing with the weapon up", [](PoseReadings& p) { p.climbLowered = true; }, R::Sprinting},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's edits can't leak into the next.
        PoseReadings pose = ForwardSprint();
        c.set(pose);
        EXPECT_EQ(PoseGate(pose), c.expected);
    }
}

// The rig's rifle with the motor's readings written by the test.
class WeaponPoseGateTest : public WeaponTestWorld {
protected:
    // Writes the three readings together, because a sprint flag without movement or forward input
    // would be judged as Recover and not as a sprint.
    void Sprint(bool on) {
        WeaponBehavior& weapon = Weapon();
        weapon.rig.sprintActive = on;
        weapon.rig.moving = on;
        weapon.rig.inputY = on ? 1.0f : 0.0f;
    }
    // Counts from a full clip of 30, so it holds only while nothing has reloaded or set the clip
    // since loading.
    int Fired() { return 30 - Weapon().bulletsLeft; }
};

TEST_F(WeaponPoseGateTest, SprintingBlocksTheShotAndStoppingStartsTheRecovery) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    Sprint(true);
    world.RunFrames(2);
    EXPECT_FALSE(weapon.canShoot);
    EXPECT_FALSE(weapon.sprintState);
    weapon.Fire();
    EXPECT_EQ(Fired(), 0);

    Sprint(false);
    world.RunFrames(1);
    // Read after the frame that ended the sprint, so it is the very time that frame stamped into
    // recoveryTime.
    const float stopped = Time::time;
    // canShoot comes back at once, yet the loop below shows that shots are still held off until
    // the recovery has run out.
    EXPECT_TRUE(weapon.canShoot);
    EXPECT_FLOAT_EQ(weapon.recoveryTime, stopped);
    bool fired = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The condition itself pulls the trigger each time it is asked, so the run ends at the
            // first shot that is let through.
            weapon.Fire();
            fired = Fired() > 0;
            return fired;
        },
        2.0));
    // The shot comes about 0.4 s after stopping; the 0.05 s of slack allows for time advancing in
    // whole frames.
    EXPECT_NEAR(Time::time - stopped, weapon.recoveryTimeAmt, 0.05f);
    EXPECT_FLOAT_EQ(weapon.recoveryTimeAmt, 0.4f);

    // Standing in the normal pose the recovery is not started again.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(weapon.recoveryTime, stopped);
}

TEST_F(WeaponPoseGateTest, TheWeaponSwapsItsSprintPoseOnceEachWay) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    PlayerWeapons& weapons = *player->PlayerWeaponsComponent;
    Sprint(true);
    world.RunFrames(1);
    EXPECT_TRUE(weapon.sprintAnimState);
    // The stamp of the change into the sprint pose. Stamping again on each sprinting frame would
    // move it during the three frames below.
    const float into = weapons.sprintSwitchTime;
    EXPECT_FLOAT_EQ(into, Time::time);
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(weapons.sprintSwitchTime, into) << "noted once";
    Sprint(false);
    world.RunFrames(1);
    EXPECT_FALSE(weapon.sprintAnimState);
    EXPECT_FLOAT_EQ(weapons.sprintSwitchTime, Time::time);
}

struct ClimbCase {
    const char* name;
    float meleeSwingDelay;
    float drop;
};

TEST_F(WeaponPoseGateTest, AClimbLowersTheWeaponOutOfTheWayAndBlocksIt) {
    for (const ClimbCase& c : {ClimbCase{"gun", 0.0f, -0.4f}, ClimbCase{"melee weapon", 0.4f, -1.4f}}) {
        SCOPED_TRACE(c.name);
        LoadArmed();
        WeaponBehavior& weapon = Weapon();
        // A swing delay above zero is all that sets the melee case apart here, and it deepens the
        // expected drop from -0.4 to -1.4.
        weapon.meleeSwingDelay = c.meleeSwingDelay;
        weapon.rig.hideWeapon = true;
        weapon.rig.climbLowered = true;
        world.RunFrames(1);
        EXPECT_FALSE(weapon.canShoot);
        EXPECT_TRUE(weapon.hideAnimState);
        EXPECT_FLOAT_EQ(player->IronsightsComponent->climbMove, c.drop);

        weapon.rig.hideWeapon = false;
        weapon.rig.climbLowered = false;
        world.RunFrames(1);
        EXPECT_TRUE(weapon.canShoot);
        EXPECT_FALSE(weapon.hideAnimState);
        EXPECT_FLOAT_EQ(player->IronsightsComponent->climbMove, 0.0f);
    }
}

// A lowered weapon abandons its pull and the grenade throw under way.
TEST_F(WeaponPoseGateTest, LoweringTheWeaponAbandonsThePullAndTheThrow) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    PlayerWeapons& weapons = *player->PlayerWeaponsComponent;
    // Puts the weapon in the middle of a held pull, so that the checks below can tell a reset from
    // a state that was never set.
    weapon.fireOnReleaseState = weapon.pullAnimState = true;
    weapon.fireHoldTimer = 1.0f;
    weapon.fireHoldMult = 0.5f;
    // The throw is tracked on PlayerWeapons and not on the weapon, so lowering has to clear state
    // on both objects.
    weapons.pullGrenadeState = weapons.grenadeThrownState = weapons.offhandThrowActive = true;
    weapon.rig.hideWeapon = true;
    world.RunFrames(1);
    EXPECT_FALSE(weapon.fireOnReleaseState);
    EXPECT_FALSE(weapon.pullAnimState);
    EXPECT_FLOAT_EQ(weapon.fireHoldMult, 0.0f);
    EXPECT_FALSE(weapons.pullGrenadeState);
    EXPECT_FALSE(weapons.grenadeThrownState);
    EXPECT_FALSE(weapons.offhandThrowActive);
}

// A thrown weapon with nothing left to throw is put away, and the motor is told.
TEST_F(WeaponPoseGateTest, AnEmptyThrownWeaponIsPutAway) {
    LoadArmed();
    WeaponBehavior& weapon = Weapon();
    // With doReload off and no ammo the weapon counts as used up. The clip is left alone, so the
    // test rests on these two fields.
    weapon.doReload = false;
    weapon.ammo = 0;
    world.RunFrames(1);
    EXPECT_TRUE(weapon.hideAnimState);
    EXPECT_TRUE(Walker().hideWeapon);
}

}  // namespace
