/*
 * Runs gunners in a simulated world and checks their fire rates, volley timing, reloads, line of
 * fire, choice of gun and shared count of shooters. A typical test opens a TestWorld, sets the
 * game mode with Controller, registers the bullet and then builds a Gunner. Gun fields are changed
 * before the world runs, because the gun turns them into its working values at 1 s and is ready to
 * shoot at 3 s. Engage hands the gun its target, and ShotClock or Recorder gathers what follows.
 * Tests with a table of cases open a new world for each row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ai/core/AIHooks.h"
#include "ai/guns/FireRates.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/SquadFire.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Random.h"
#include "tests/ai/guns/GunRange.h"
#include "tests/support/TestWorld.h"

namespace {

using CombatAI::GunHooks;
using CombatAI::GunScript;
using namespace gun_range;

constexpr double kFrame = 1.0 / 60.0;

// One gun index with the rates and the volley size it should end up with. The round counts are
// whole volleys, which the test divides by the burst length to get bursts.
struct RateCase {
    int gun;
    float rateOfFire;
    float burstFireRate;
    int minRounds;
    int maxRounds;
};

TEST(GunScriptTest, OutsideAssaultEachGunTakesItsFireRateBeforeTheVolleysAreWorkedOut) {
    const RateCase cases[] = {
        {0, 2, 4, 1, 3},    {1, 2, 4, 1, 3},     {5, 2, 4, 1, 3},  {8, 2, 4, 1, 3},  {2, 12, 10, 8, 40},
        {3, 12, 10, 8, 40}, {18, 12, 10, 8, 40}, {19, 2, 4, 1, 3}, {24, 2, 4, 1, 3},
    };
    for (const RateCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::FREEFORALL);
        RegisterBullet();
        GunnerSetup setup;
        setup.gun = c.gun;
        // Bursts of two make the division visible: a bound taken over in rounds instead of bursts
        // would be twice too large or more.
        setup.shotsPerBurst = 2;
        GunScript& gun = Gunner(setup);
        // Runs past both steps, the rate at 0.8 s and the volley numbers at 1 s, yet stops well
        // before the first possible shot at 3 s.
        world.RunFor(1.1);
        EXPECT_EQ(gun.rateOfFire, c.rateOfFire) << c.gun;
        EXPECT_EQ(gun.burstFireRate, c.burstFireRate) << c.gun;
        // The rate arrives at 0.8 s, the volley's numbers are worked out from it at 1 s.
        EXPECT_EQ(gun.minBurstsPerVolley, c.minRounds / 2) << c.gun;
        // Whole-number division drops the remainder: 1 to 3 rounds in bursts of 2 give 0 to 1
        // bursts, and 8 to 40 rounds give 4 to 20.
        EXPECT_EQ(gun.maxBurstsPerVolley, c.maxRounds / 2) << c.gun;
        // Waits are the reciprocals of the rates, so 2 bursts a second means 0.5 s between bursts
        // and 4 bullets a second means 0.25 s between bullets.
        EXPECT_FLOAT_EQ(gun.timeBetweenBursts, 1.0f / c.rateOfFire) << c.gun;
        EXPECT_FLOAT_EQ(gun.timeBetweenBurstBullets, 1.0f / c.burstFireRate) << c.gun;
    }
}

TEST(GunScriptTest, SettlingHalvesTheAnglesSquaresTheRangesAndBurstlessGunsGetNoBursts) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    GunnerSetup setup;
    // A burst length of zero would be a division by zero when rounds are turned into bursts, so
    // the gun has to answer with 0 bursts.
    setup.shotsPerBurst = 0;
    GunScript& gun = Gunner(setup);
    // Set before the gun settles, as the conversion works on the values found at that moment: 2
    // becomes 4 and 30 becomes 900. A distance written later would have to be squared already.
    gun.minimumDistToFireGun = 2.0f;
    gun.maximumDistToFireGun = 30.0f;
    world.RunFor(1.1);
    EXPECT_EQ(gun.minBurstsPerVolley, 0);
    EXPECT_EQ(gun.maxBurstsPerVolley, 0);
    EXPECT_EQ(gun.maxFiringAngle, 5.0f);
    EXPECT_EQ(gun.maxSecondaryFireAngle, 20.0f);
    EXPECT_EQ(gun.minimumDistToFireGun, 4.0f);
    EXPECT_EQ(gun.maximumDistToFireGun, 900.0f);
    // Nothing was engaged, so settling must leave the magazine full.
    EXPECT_EQ(gun.currentBulletsUntilReload, 60);
}

// One setting of the gun's clock and the rhythm it should produce. N gaps need N + 1 recorded
// shots.
struct VolleyCase {
    const char* name;
    int shotsPerBurst;
    float rateOfFire;
    float burstFireRate;
    int magazine;
    float reloadTime;
    /// Seconds between one shot and the next, from the first shot on.
    std::vector<double> gaps;
};

// Assault keeps the gun's own rates, so the volley's clock can be set exactly: 6 or 7 rounds make 2
// bursts, a pause of exactly 1 s.
TEST(GunScriptTest, VolleysFireTheirBurstsOnTheGunsClock) {
    // In the three-round row, 0.35 is the 0.25 s between bursts plus the 0.1 s wait before the
    // next burst's first shot. Likewise 1.1 is the 1 s pause plus that same wait. The 0.0 is the
    // last round of a burst, which leaves together with the one before it.
    const VolleyCase cases[] = {
        // One-shot bursts: a burst every 0.25 s, then the pause.
        {"single shots", 1, 4, 10, 60, 2, {0.25, 1.0, 0.25, 1.0, 0.25}},
        // Three-round bursts: a wait before every shot but the last, 0.25 s between bursts.
        {"three-round bursts", 3, 4, 10, 60, 2, {0.1, 0.0, 0.35, 0.1, 0.0, 1.1, 0.1, 0.0, 0.35}},
        // A magazine of 2 runs dry after one volley: 2 s of reload, no pause after it (0 × random).
        {"reload", 1, 4, 10, 2, 2, {0.25, 2.0, 0.25, 2.0}},
    };
    for (const VolleyCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterBullet();
        FPSPlayer& player = Player(Vector3(0, 0, 20));
        GunnerSetup setup;
        setup.shotsPerBurst = c.shotsPerBurst;
        setup.magazine = c.magazine;
        GunScript& gun = Gunner(setup);
        gun.rateOfFire = c.rateOfFire;
        gun.burstFireRate = c.burstFireRate;
        // Bounds are given in rounds and become bursts by division. For three-round bursts 6 / 3
        // and 7 / 3 both give 2. For single shots they give 2 and 3, and the expected gaps hold
        // only if the upper bound is not drawn.
        gun.minRoundsPerVolley = 2 * c.shotsPerBurst;
        gun.maxRoundsPerVolley = 2 * c.shotsPerBurst + 1;
        gun.reloadTime = c.reloadTime;
        // The reload row has no pause, so its 2 s gap is the reload alone. The other rows keep a
        // fixed 1 s pause, with the random addition turned off so that the gaps can be compared
        // with exact numbers.
        gun.minPauseTime = c.magazine < 60 ? 0.0f : 1.0f;
        gun.randomPauseTimeAdd = 0.0f;
        Engage(gun, player.transform());
        ShotClock clock(gun);
        // Sampling happens inside the condition so that the clock sees the gun as the world
        // advances. The run ends once there is one shot more than there are gaps, or after 20 s.
        world.RunUntil(
            [&] {
                clock.Sample();
                return clock.shots.size() > c.gaps.size();
            },
            20.0);
        // Stops here on too few shots, because the loop below reads shots[i + 1] for the last gap.
        ASSERT_GT(clock.shots.size(), c.gaps.size()) << c.name;
        // No shot before the gun is ready at 3 s.
        EXPECT_GT(clock.shots.front(), 3.0 - kFrame / 2) << c.name;
        // Either end of a gap may be noticed a frame late, hence a tolerance of two frames, about
        // 0.033 s. That is still narrow enough to tell a gap of 0.25 from one of 0.35.
        for (std::size_t i = 0; i < c.gaps.size(); ++i)
            EXPECT_NEAR(clock.shots[i + 1] - clock.shots[i], c.gaps[i], 2.0 * kFrame)
                << c.name << " gap " << i;
    }
}

TEST(GunScriptTest, TheMagazineRefillsAfterTheReloadAndTheGunSaysSoMeanwhile) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    FPSPlayer& player = Player(Vector3(0, 0, 20));
    GunnerSetup setup;
    setup.magazine = 2;
    GunScript& gun = Gunner(setup);
    // The volley is as long as the magazine of 2, so one volley empties it and brings on the
    // reload.
    gun.minRoundsPerVolley = 2;
    gun.maxRoundsPerVolley = 3;
    Engage(gun, player.transform());
    ASSERT_TRUE(world.RunUntil([&] { return gun.IsReloading(); }, 10.0));
    EXPECT_EQ(gun.currentBulletsUntilReload, 0);
    EXPECT_FALSE(gun.IsFiring());
    world.RunFor(gun.reloadTime + 0.1);
    EXPECT_FALSE(gun.IsReloading());
    // At least 1 instead of exactly 2, which leaves room for a shot already fired from the fresh
    // magazine in the 0.1 s after the reload.
    EXPECT_GE(gun.currentBulletsUntilReload, 1);
}

// One obstacle set-up. A negative blockerAt means that nothing stands in the line.
struct LineCase {
    const char* name;
    /// Where a wall (or a friend) stands on the 20 m line to the player, metres from the gunner.
    float blockerAt;
    bool blockerIsFriend;
    bool checkForFriendlyFire;
    bool fires;
};

TEST(GunScriptTest, ABlockedLineOrAFriendInTheWaySkipsTheBursts) {
    // The two distances sit on either side of the 3 m allowance: a blocker at 10 m is 10 m short
    // of the player, one at 18.5 m only 1.5 m short. The friend rows reuse 18.5 m, where a plain
    // wall lets the gun fire, so the friend check alone makes the difference.
    const LineCase cases[] = {
        {"clear line", -1.0f, false, false, true},
        {"wall half way", 10.0f, false, false, false},
        // The last 3 m before the target may be its own cover: the gun fires into it.
        {"cover at the target", 18.5f, false, false, true},
        {"friend before the target, checked", 18.5f, true, true, false},
        {"friend before the target, not checked", 18.5f, true, false, true},
    };
    for (const LineCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterBullet();
        FPSPlayer& player = Player(Vector3(0, 0, 20));
        if (c.blockerAt >= 0.0f) {
            GameObject& blocker = ai_test::Wall(Vector3(0, 1.2f, c.blockerAt), Vector3(3, 3, 0.3f));
            if (c.blockerIsFriend) blocker.tag = "Friend";
        }
        GunnerSetup setup;
        setup.checkForFriendlyFire = c.checkForFriendlyFire;
        setup.friendlyTag = "Friend";
        GunScript& gun = Gunner(setup);
        Engage(gun, player.transform());
        ShotClock clock(gun);
        // The condition is never met, so the world runs the full 6 s. That gives the gun 3 s
        // beyond its ready time, enough for a row that expects silence to mean something.
        world.RunUntil(
            [&] {
                clock.Sample();
                return false;
            },
            6.0);
        EXPECT_EQ(!clock.shots.empty(), c.fires) << c.name;
    }
}

TEST(GunScriptTest, AGunOffTargetFiresWhereItPointsAndOnTargetStraightAtIt) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    Recorder recorder;
    recorder.Install();
    FPSPlayer& player = Player(Vector3(0, 0, 20));
    GunnerSetup setup;
    GunScript& gun = Gunner(setup);
    Engage(gun, player.transform());
    // Two frames are far short of the 3 s the gun needs before its own volleys, so the hits
    // counted below come from the direct calls to FireOneShot.
    world.RunFrames(2);
    gun.FireOneShot();
    world.RunFrames(3);
    EXPECT_EQ(recorder.hurts.size(), 1u);
    // Turned 30 degrees away (beyond the firing angle) the shot flies along the gun and misses.
    gun.transform().SetEulerAngles(Vector3(0, 30, 0));
    Physics::SyncTransforms();
    // At 30 degrees off, a shot along the gun passes about 20 × sin 30° = 10 m from the player, so
    // the count of hurts has to stay at 1.
    gun.FireOneShot();
    world.RunFrames(3);
    EXPECT_EQ(recorder.hurts.size(), 1u);
}

TEST(GunScriptTest, EachPelletIsABulletOfItsOwn) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    Recorder recorder;
    recorder.Install();
    // The player stands at 10 m instead of 20, which keeps the scattered pellets on the body.
    FPSPlayer& player = Player(Vector3(0, 0, 10));
    GunnerSetup setup;
    setup.pellets = 3;
    setup.inaccuracy = 1.0f;
    GunScript& gun = Gunner(setup);
    Engage(gun, player.transform());
    world.RunFrames(2);
    gun.FireOneShot();
    world.RunFrames(3);
    // One call, three hurts: pellets are not merged into a single hit.
    EXPECT_EQ(recorder.hurts.size(), 3u);
}

// The campaign's two lists and the gun that should result. An entry of enemyGuns is a position in
// levelGuns counted from 1, so entry 1 with {7, 9} means gun 7. An expected 3 is the gunner's own
// gun, kept when the entry leads nowhere.
struct AssaultGunCase {
    const char* name;
    std::vector<int> enemyGuns;
    std::vector<int> levelGuns;
    int expected;
};

TEST(GunScriptTest, AssaultSoldiersTakeTheirGunFromTheCampaignListsOrKeepTheirOwn) {
    const AssaultGunCase cases[] = {
        {"no list", {}, {7}, 3},
        {"a list of one", {1}, {7, 9}, 7},
        // The last entry of a longer list is never drawn.
        {"the last entry is left out", {1, 2}, {7, 9}, 7},
        {"an entry beyond the level's guns", {5}, {7, 9}, 3},
        {"an entry naming no gun", {1}, {40}, 3},
        {"an entry below one", {0}, {7}, 3},
    };
    for (const AssaultGunCase& c : cases) {
        TestWorld world;
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterBullet();
        GunHooks::enemyGuns = [&c] { return c.enemyGuns; };
        GunHooks::levelGunIndexes = [&c] { return c.levelGuns; };
        GunScript& gun = Gunner(GunnerSetup{});
        world.RunFor(1.0);
        // The draw is random, so it is repeated. Were two entries equally likely, 40 draws would
        // miss the wrong one with a chance of 1 in 2 to the 40th.
        for (int draw = 0; draw < 40; ++draw) {
            gun.SetAssaultGun();
            ASSERT_EQ(gun.currentWeapon, c.expected) << c.name;
        }
        EXPECT_TRUE(gun.GetCurrentGun()->gameObject().activeSelf()) << c.name;
        // Adds up the active flags. A sum of 1 shows that the redraws left no second model
        // visible.
        int shown = 0;
        for (int i = 0; i < kGunModels; ++i)
            shown += gun.WeaponContainer->GetChild(i)->gameObject().activeSelf();
        EXPECT_EQ(shown, 1) << c.name;
    }
}

TEST(GunScriptTest, TeamMatchBotsEachCarryARandomGunWithItsOwnSound) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    RegisterBullet();
    std::vector<AudioClipRef> sounds;
    for (int i = 0; i < kGunModels; ++i)
        sounds.push_back(AudioClip::Create("Gun " + std::to_string(i), 10, 1, 44100));
    std::set<int> carried;
    for (int bot = 0; bot < 12; ++bot) {
        GunnerSetup setup;
        setup.position = Vector3(float(bot) * 3.0f, 0, 0);
        setup.sounds = sounds;
        GunScript& gun = Gunner(setup);
        ASSERT_GE(gun.currentWeapon, 0);
        ASSERT_LT(gun.currentWeapon, kGunModels);
        // The gun number indexes the sound list as well as the models, so both must have the same
        // order and length.
        EXPECT_EQ(gun.bulletSound, sounds[std::size_t(gun.currentWeapon)]);
        EXPECT_TRUE(gun.GetCurrentGun()->gameObject().activeSelf());
        carried.insert(gun.currentWeapon);
    }
    // Draws may repeat, so twelve bots need not carry twelve guns. The low bound only rules out a
    // draw that hardly varies.
    EXPECT_GT(carried.size(), 3u);
}

TEST(GunScriptTest, AWonLevelPutsTheGunsDown) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    FPSPlayer& player = Player(Vector3(0, 0, 20));
    GunScript& gun = Gunner(GunnerSetup{});
    Engage(gun, player.transform());
    bool won = false;
    CombatAI::AIHooks::isLevelCompleted = [&won] { return won; };
    world.RunFor(3.5);
    // Confirms that the gun was at work before the win. Otherwise the checks below would pass for
    // a gun that had not started.
    ASSERT_TRUE(gun.IsFiring() || gun.isWaiting);
    won = true;
    world.RunFrames(1);
    EXPECT_FALSE(gun.enabled());
    // Read after the gun is disabled, so a shot fired in the frame of the win does not upset the
    // comparison.
    const int left = gun.currentBulletsUntilReload;
    world.RunFor(3.0);
    EXPECT_EQ(gun.currentBulletsUntilReload, left);
}

TEST(SquadFireTest, FourSoldiersOpeningFireTogetherCallForCoverFirstAlwaysThenNowAndThen) {
    TestWorld world;
    int calls = 0;
    GunHooks::playCoverSound = [&calls] { ++calls; };
    for (int i = 0; i < 3; ++i)
        CombatAI::SquadFire::JoinFiring();
    EXPECT_EQ(calls, 0);
    CombatAI::SquadFire::JoinFiring();
    EXPECT_EQ(calls, 1);
    // Later a fourth shooter calls in about one case of four.
    const int trials = 400;
    // Each round drops the count to three and brings it back to four, the step that may set off a
    // call.
    for (int i = 0; i < trials; ++i) {
        CombatAI::SquadFire::LeaveFiring();
        CombatAI::SquadFire::JoinFiring();
    }
    EXPECT_GT(calls - 1, trials / 4 - 40);
    EXPECT_LT(calls - 1, trials / 4 + 40);
    CombatAI::SquadFire::allowCoverSound = false;
    const int before = calls;
    CombatAI::SquadFire::LeaveFiring();
    // Restores the state in which the fourth shooter is sure to call, so the silence can only come
    // from allowCoverSound.
    CombatAI::SquadFire::isFirstGang = true;
    CombatAI::SquadFire::JoinFiring();
    EXPECT_EQ(calls, before);
}

TEST(SquadFireTest, LeavingNeverCountsBelowNobody) {
    TestWorld world;
    CombatAI::SquadFire::LeaveFiring();
    // Had the count gone to -1 before, this join would bring it to 0 instead of 1.
    CombatAI::SquadFire::JoinFiring();
    EXPECT_EQ(CombatAI::SquadFire::totalFiringAgents, 1);
}

}  // namespace
