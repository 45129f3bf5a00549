/*
 * Drives the weapon's own trigger by writing button readings into its rig and running frames, then
 * checks fire modes, shots, bow launches and offhand swings. The fixtures build on each other:
 * each loader calls the one below it and then adjusts the weapon, so a test loads first and
 * changes settings afterwards. Since the rig is no longer read from the player, a reading stays as
 * written until the test clears it. Results show up as bullets missing from the clip, clicks in
 * the audio log, launches caught by the spawn hook, and the weapon's state fields.
 */
#include <vector>

#include "player/weapons/PlayerWeapons.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {

// The rig's rifle with its own trigger: the test holds and presses the buttons through the rig's readings.
class WeaponTriggerTest : public WeaponTestWorld {
protected:
    // A clip of its own, so Clicks() can tell this sound from the shots, which use fireClip.
    AudioClipRef click = AudioClip::Create("click", 441, 1, 44100);

    // Loading goes first because it prepares the weapon that Weapon() then returns.
    void LoadTrigger() {
        LoadArmed();
        Weapon().noammoSnd = click;
    }
    // Counts from the 30 bullets LoadArmed() puts in the clip, so it holds only while nothing else
    // changes bulletsLeft: a clip set to 10 by hand would read as 20 shots.
    int Fired() { return 30 - Weapon().bulletsLeft; }
    // A running total over the log of started voices. Tests that press several times compare it
    // with a count taken just before.
    int Clicks() const {
        int clicks = 0;
        for (const auto& record : AudioSystem::Null()->Started())
            clicks += record.voice.clip == click;
        return clicks;
    }
    // One frame with the button down and one with it up, so that a second call is seen as a new
    // press and not as the same one still held.
    void PressFireMode() {
        Weapon().rig.fireModePress = true;
        world.RunFrames(1);
        Weapon().rig.fireModePress = false;
        world.RunFrames(1);
    }
    // The closing frame with the trigger up lets the weapon see the release; without it two holds
    // in a row would look like one to a semi-automatic gun.
    void HoldFire(double seconds) {
        Weapon().rig.fireHold = true;
        world.RunFor(seconds);
        Weapon().rig.fireHold = false;
        world.RunFrames(1);
    }
};

enum class Mode { Semi, Burst, Auto };

// semiAuto is looked at first, so a weapon with both flags set reads as Semi.
Mode ModeOf(const WeaponBehavior& weapon) {
    if (weapon.semiAuto) return Mode::Semi;
    return weapon.burstFire ? Mode::Burst : Mode::Auto;
}

// One weapon set-up with its expected results. modes and flashReductions run in parallel, one
// entry for each press, and must be equally long because the same index reads both.
struct CycleCase {
    const char* name;
    bool burstAndAuto;
    int pellets;
    std::vector<Mode> modes;
    std::vector<float> flashReductions;
};

// Each press of the fire-mode button moves to the next mode, with a click; the flash fades faster in the
// faster modes (always fast for a multi-pellet gun).
TEST_F(WeaponTriggerTest, TheFireModeButtonCyclesTheModesWithAClick) {
    // Each case starts in Semi. With burstAndAuto the presses go Semi, Burst, Auto and back to
    // Semi; without it they swap between Semi and Auto.
    const std::vector<CycleCase> cases = {
        {"rifle with burst", true, 1, {Mode::Burst, Mode::Auto, Mode::Semi}, {6.5f, 3.5f, 3.5f}},
        {"rifle without burst", false, 1, {Mode::Auto, Mode::Semi, Mode::Auto}, {6.5f, 3.5f, 6.5f}},
        {"shotgun", false, 8, {Mode::Auto, Mode::Semi}, {2.0f, 2.0f}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh load for each case keeps modes and settings from carrying over, and the weapon
        // is looked up again after it.
        LoadTrigger();
        WeaponBehavior& weapon = Weapon();
        weapon.fireModeSelectable = true;
        weapon.burstAndAuto = c.burstAndAuto;
        weapon.projectileCount = c.pellets;
        weapon.semiAuto = true;
        weapon.burstFire = false;
        for (std::size_t press = 0; press < c.modes.size(); ++press) {
            // Taken before each press because the total runs on over presses and cases; the press
            // must add exactly one.
            const int clicks = Clicks();
            PressFireMode();
            EXPECT_EQ(ModeOf(weapon), c.modes[press]) << "press " << press + 1;
            EXPECT_FLOAT_EQ(weapon.muzzleFlashReduction, c.flashReductions[press]);
            EXPECT_EQ(Clicks(), clicks + 1);
        }
    }
}

// The button is a press: held over several frames it switches once; a fixed-mode weapon does not switch.
TEST_F(WeaponTriggerTest, AHeldFireModeButtonSwitchesOnceAndAFixedWeaponNever) {
    LoadTrigger();
    WeaponBehavior& weapon = Weapon();
    weapon.fireModeSelectable = true;
    weapon.semiAuto = true;
    weapon.rig.fireModePress = true;
    // Four frames with the reading still set: a weapon that looked only at the level of the button
    // would switch, and click, four times.
    world.RunFrames(4);
    weapon.rig.fireModePress = false;
    world.RunFrames(1);
    EXPECT_EQ(ModeOf(weapon), Mode::Auto);
    EXPECT_EQ(Clicks(), 1);

    // From here the expected click count stays at the 1 from the first half, which shows that the
    // refused press makes no sound either.
    weapon.fireModeSelectable = false;
    PressFireMode();
    EXPECT_EQ(ModeOf(weapon), Mode::Auto);
    EXPECT_EQ(Clicks(), 1);
}

// The two obstacles are tried one after the other, from Semi, and the closing count of 0 covers
// both: a refused press is silent.
TEST_F(WeaponTriggerTest, NoSwitchWhileReloadingOrBlocked) {
    LoadTrigger();
    WeaponBehavior& weapon = Weapon();
    weapon.fireModeSelectable = true;
    weapon.semiAuto = true;
    // The flag is set by hand with no reload running, and cleared again below so that the sprint
    // alone blocks the second press.
    player->IronsightsComponent->reloading = true;
    PressFireMode();
    EXPECT_EQ(ModeOf(weapon), Mode::Semi);
    player->IronsightsComponent->reloading = false;
    // The sprint is posed through three readings together: sprint active, moving, and full forward
    // input.
    weapon.rig.sprintActive = weapon.rig.moving = true;
    weapon.rig.inputY = 1.0f;
    PressFireMode();
    EXPECT_EQ(ModeOf(weapon), Mode::Semi);
    EXPECT_EQ(Clicks(), 0);
}

// A semi-automatic gun gives one shot per hold, whether the hold lasts 1.0 s or 0.2 s; an
// automatic one keeps firing at fireRate for as long as it is held.
TEST_F(WeaponTriggerTest, SemiAutomaticFiresOncePerPressAutomaticAtItsRate) {
    LoadTrigger();
    WeaponBehavior& weapon = Weapon();
    weapon.semiAuto = true;
    HoldFire(1.0);
    EXPECT_EQ(Fired(), 1);
    HoldFire(0.2);
    EXPECT_EQ(Fired(), 2);

    weapon.semiAuto = false;
    const int before = Fired();
    HoldFire(1.0);
    // Holding for 1.0 s at 0.1 s per shot gives about 10. Shots can only leave on a frame, so one
    // more or less is accepted.
    EXPECT_NEAR(Fired() - before, 10, 1) << "one shot each 0.1 s";
}

// Three shots at 0.1 s apart are over long before the 1.5 s hold ends, so a count of 3 shows that
// holding on starts no second burst. The burst state and counter must also be back at rest, ready
// for the next press.
TEST_F(WeaponTriggerTest, ABurstFiresItsShotsPerPressAndWaitsForTheNextPress) {
    LoadTrigger();
    WeaponBehavior& weapon = Weapon();
    weapon.burstFire = true;
    weapon.burstShots = 3;
    HoldFire(1.5);
    EXPECT_EQ(Fired(), 3);
    EXPECT_FALSE(weapon.burstState);
    EXPECT_EQ(weapon.burstShotsFired, 0);
    // The button is up again before three shots can have left; the extra second lets the burst
    // finish by itself, giving 3 + 3 = 6.
    HoldFire(0.1);
    world.RunFor(1.0);
    EXPECT_EQ(Fired(), 6) << "a short press still fires the whole burst";
}

TEST_F(WeaponTriggerTest, ASprintCutsABurstShort) {
    LoadTrigger();
    WeaponBehavior& weapon = Weapon();
    weapon.burstFire = true;
    weapon.burstShots = 5;
    weapon.rig.fireHold = true;
    // Waits for the second of five shots, so the sprint starts in the middle of a burst with three
    // still to come.
    ASSERT_TRUE(world.RunUntil([&] { return Fired() == 2; }, 1.0));
    // With the trigger up, further shots could come only from the burst itself.
    weapon.rig.fireHold = false;
    weapon.rig.sprintActive = weapon.rig.moving = true;
    weapon.rig.inputY = 1.0f;
    // Long enough for the three remaining shots at 0.1 s each, so a count still at 2 means they
    // were dropped and not merely late.
    world.RunFor(1.0);
    EXPECT_FALSE(weapon.burstState);
    EXPECT_EQ(weapon.burstShotsFired, 0);
    EXPECT_EQ(Fired(), 2);
}

// A bow: holding the button pulls (its power grows to full over the longest hold), letting go releases after
// the shortest pull, and the arrow leaves once the release animation is over.
class WeaponPullReleaseTest : public WeaponTriggerTest {
protected:
    // One arrow as the spawn hook saw it. The power is kept here because the weapon's own
    // fireHoldMult is back at 0 after the shot.
    struct Launch {
        float at;
        float fireHoldMult;
    };
    // LoadBow() does not empty this, so a test that loads more than once clears it itself.
    std::vector<Launch> launches;

    // Sets up the bow with 5 arrows and no reloading. The power is the hold time divided by
    // maxHoldTime, so each second of pull adds a third.
    void LoadBow() {
        LoadTrigger();
        WeaponBehavior& weapon = Weapon();
        weapon.fireOnRelease = true;
        weapon.doReload = false;
        weapon.ammo = 5;
        weapon.projectilePoolIndex = 3;
        weapon.maxHoldTime = 3.0f;
        weapon.pullTime = 0.5f;
        weapon.releaseTime = 0.5f;
        // Records the launch in place of spawning: the arguments are ignored and an empty
        // reference is returned, so no arrow flies in the test.
        weapon.spawnPooledObject = [this](int, const Vector3&, const Quaternion&) {
            launches.push_back({Time::time, Weapon().lastLaunch.fireHoldMult});
            return Ref<GameObject>();
        };
    }
};

// The expected delay is the longer of the hold and pullTime, plus releaseTime: 1.5 + 0.5 = 2.0 s,
// but 0.5 + 0.5 = 1.0 s for the 0.2 s tap.
struct PullCase {
    const char* name;
    double hold;
    // From the start of the pull to the arrow.
    float launchAfter;
    // The hold over 3 s, capped at 1. The tap earns 0.2 / 3, about 0.07: the time it waits out
    // after letting go adds no power.
    float power;
};

TEST_F(WeaponPullReleaseTest, TheArrowLeavesAfterTheReleaseWithThePowerOfTheHold) {
    // One frame at 30 per second plus a little room for rounding. The checks below allow three
    // frames on the launch time, about 0.1 s, and two frames' worth of pull on the power, about
    // 0.02.
    const float frame = 1.0f / 30.0f + 1e-3f;
    for (const PullCase& c : {PullCase{"half the longest hold", 1.5, 2.0f, 0.5f},
                              PullCase{"a tap waits out the shortest pull", 0.2, 1.0f, 0.2f / 3.0f},
                              PullCase{"past the longest hold", 4.0, 4.5f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        launches.clear();
        LoadBow();
        WeaponBehavior& weapon = Weapon();
        // Read after loading, which itself runs the level for more than two seconds.
        const float began = Time::time;
        weapon.rig.fireHold = true;
        world.RunFrames(1);
        EXPECT_TRUE(weapon.pullAnimState);
        EXPECT_TRUE(weapon.fireOnReleaseState);
        // The first frame of the hold has already run, so it is taken off here to keep the total
        // at c.hold.
        world.RunFor(c.hold - 1.0 / 30.0);
        weapon.rig.fireHold = false;
        // Runs to 0.3 s past the expected launch, so a late arrow or a second one would still be
        // caught.
        world.RunFor(c.launchAfter - c.hold + 0.3);
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_NEAR(launches[0].at - began, c.launchAfter, 3 * frame);
        EXPECT_NEAR(launches[0].fireHoldMult, c.power, 2 * frame / 3.0f);
        EXPECT_EQ(weapon.ammo, 4);
        EXPECT_FALSE(weapon.doReleaseFire);
        EXPECT_FLOAT_EQ(weapon.fireHoldMult, 0.0f);
    }
}

// Pressing again during the release: the arrow of the release still leaves, and only then does the next pull
// begin, from no power.
TEST_F(WeaponPullReleaseTest, APressDuringTheReleaseShootsTheArrowBeforeTheNextPull) {
    LoadBow();
    WeaponBehavior& weapon = Weapon();
    weapon.rig.fireHold = true;
    // Longer than the 0.5 s shortest pull, so letting go starts the release at once.
    world.RunFor(0.7);
    weapon.rig.fireHold = false;
    world.RunFrames(1);
    // The moment the release began and the power it holds, about 0.7 / 3; both are needed later,
    // when the weapon has moved on to the next pull.
    const float released = weapon.releaseTimer;
    const float power = weapon.fireHoldMult;
    weapon.rig.fireHold = true;
    // Still inside the 0.5 s release, so the held button must not have started a pull or added
    // power yet.
    world.RunFor(0.3);
    EXPECT_FALSE(weapon.pullAnimState);
    EXPECT_FLOAT_EQ(weapon.fireHoldMult, power) << "no pull during the release";
    ASSERT_TRUE(world.RunUntil([&] { return weapon.pullAnimState; }, 2.0));
    EXPECT_GT(Time::time, released + weapon.releaseTime);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_FLOAT_EQ(launches[0].fireHoldMult, power);
    // A frame of pull adds about 0.01, so the limit leaves room for a few frames but not for the
    // 0.23 of the old pull.
    EXPECT_LT(weapon.fireHoldMult, 0.05f) << "the new pull starts from nothing";
}

// The pull is cancelled while the button is still down, and letting go afterwards must not count
// as a release.
TEST_F(WeaponPullReleaseTest, ACancelledPullLosesItsPowerAndShootsNothing) {
    LoadBow();
    WeaponBehavior& weapon = Weapon();
    weapon.rig.fireHold = true;
    world.RunFor(1.0);
    // One second of pull gives about 0.33; this makes sure there is power to lose before the
    // cancel.
    ASSERT_GT(weapon.fireHoldMult, 0.3f);
    weapon.CancelWeaponPull(true);
    EXPECT_FALSE(weapon.pullAnimState);
    EXPECT_FALSE(weapon.fireOnReleaseState);
    EXPECT_FLOAT_EQ(weapon.fireHoldTimer, 0.0f);
    weapon.rig.fireHold = false;
    // More than the shortest pull and the release together, so a launch that was still pending
    // would have happened by now.
    world.RunFor(2.0);
    EXPECT_TRUE(launches.empty());
    EXPECT_EQ(weapon.ammo, 5);
}

// The offhand melee: the melee button swings once per attack time, never while the gun is still cycling.
class WeaponOffhandMeleeTest : public WeaponTriggerTest {
protected:
    void LoadMelee() {
        LoadTrigger();
        Weapon().offhandMeleeAttack = true;
        Weapon().meleeAttackTime = 0.3f;
    }
    // Takes the reading to press as a pointer to member. Unlike PressFireMode() it runs no frame
    // after letting go, so the checks see the frame of the press itself; a test must run frames
    // between two presses for the button to be seen up.
    void Press(bool WeaponBehavior::RigReadings::*button) {
        Weapon().rig.*button = true;
        world.RunFrames(1);
        Weapon().rig.*button = false;
    }
};

TEST_F(WeaponOffhandMeleeTest, TheMeleeButtonSwingsOncePerAttackTime) {
    LoadMelee();
    WeaponBehavior& weapon = Weapon();
    Press(&WeaponBehavior::RigReadings::meleePress);
    EXPECT_TRUE(weapon.meleeActive);
    const float swung = weapon.lastMeleeTime;
    // Exact only because Press() stops on the frame of the swing.
    EXPECT_FLOAT_EQ(swung, Time::time);
    // Two frames are about 0.07 s, well inside the 0.3 s attack time, so the second press must
    // leave lastMeleeTime alone.
    world.RunFrames(2);
    Press(&WeaponBehavior::RigReadings::meleePress);
    EXPECT_FLOAT_EQ(weapon.lastMeleeTime, swung) << "still swinging";
    world.RunFor(0.35);
    EXPECT_FALSE(weapon.meleeActive);
    Press(&WeaponBehavior::RigReadings::meleePress);
    EXPECT_GT(weapon.lastMeleeTime, swung);
    EXPECT_EQ(Fired(), 0) << "a swing takes no bullet";
}

TEST_F(WeaponOffhandMeleeTest, AReloadIsAbandonedForTheSwing) {
    LoadMelee();
    WeaponBehavior& weapon = Weapon();
    weapon.bulletsLeft = 10;
    // Starts a real reload from a part-empty clip; if it did not start, the rest of the test would
    // prove nothing.
    ASSERT_TRUE(weapon.CheckForReload());
    world.RunFrames(1);
    Press(&WeaponBehavior::RigReadings::meleePress);
    EXPECT_TRUE(weapon.meleeActive);
    EXPECT_FALSE(player->IronsightsComponent->reloading);
    // A reload still running behind the swing would fill the clip during this wait.
    world.RunFor(2.5);
    EXPECT_EQ(weapon.bulletsLeft, 10) << "the abandoned reload never completes";
}

// A condition to set on a freshly loaded weapon. set is a plain function pointer, so the lambdas
// in the table cannot capture anything.
struct MeleeGateCase {
    const char* name;
    void (*set)(WeaponBehavior&);
    bool swings;
};

// Each case changes one condition and presses the melee button for a single frame. The downward
// limit applies only when allowDownwardMelee is off.
TEST_F(WeaponOffhandMeleeTest, TheSwingWaitsForTheGunTheLookAndTheStance) {
    const std::vector<MeleeGateCase> cases = {
        {"looking steeply down", [](WeaponBehavior& w) { w.rig.lookPitch = -75.0f; }, true},
        {"looking steeply down, not allowed",
         [](WeaponBehavior& w) {
             w.rig.lookPitch = -75.0f;
             w.allowDownwardMelee = false;
         },
         false},
        {"looking a little down, not allowed",
         [](WeaponBehavior& w) {
             // With downward melee off, -75 blocks the swing and -60 does not, so the limit lies
             // between the two.
             w.rig.lookPitch = -60.0f;
             w.allowDownwardMelee = false;
         },
         true},
        {"just fired", [](WeaponBehavior& w) { w.shootStartTime = Time::time; }, false},
        {"pulling", [](WeaponBehavior& w) { w.fireHoldMult = 0.2f; }, false},
        {"crawling", [](WeaponBehavior& w) { w.rig.prone = w.rig.moving = true; }, false},
        {"carrying an object", [](WeaponBehavior& w) { w.rig.holdingObject = true; }, false},
        {"camera orbiting", [](WeaponBehavior& w) { w.rig.cameraRotating = true; }, false},
        {"in a burst", [](WeaponBehavior& w) { w.burstState = true; }, false},
        {"not an offhand weapon", [](WeaponBehavior& w) { w.offhandMeleeAttack = false; }, false},
    };
    for (const MeleeGateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again clears the condition of the case before.
        LoadMelee();
        c.set(Weapon());
        Weapon().rig.meleePress = true;
        world.RunFrames(1);
        EXPECT_EQ(Weapon().meleeActive, c.swings);
    }
}

// An empty gun swings at a fire press when it melees without ammunition.
TEST_F(WeaponOffhandMeleeTest, AnEmptyGunSwingsAtTheFirePress) {
    for (const bool meleeIfNoAmmo : {true, false}) {
        SCOPED_TRACE(meleeIfNoAmmo ? "melee when empty" : "click when empty");
        LoadMelee();
        WeaponBehavior& weapon = Weapon();
        weapon.meleeIfNoAmmo = meleeIfNoAmmo;
        // Both the clip and the reserve are emptied, so there is nothing to reload from.
        weapon.bulletsLeft = 0;
        weapon.ammo = 0;
        // Press and hold are set together, as on the first frame of a real press; meleePress stays
        // off, so a swing can come only from the fire button.
        weapon.rig.firePress = weapon.rig.fireHold = true;
        world.RunFrames(1);
        EXPECT_EQ(weapon.meleeActive, meleeIfNoAmmo);
    }
}

}  // namespace
