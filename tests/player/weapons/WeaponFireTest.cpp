/*
 * Pins down when Fire() lets a shot go, what a shot changes, and which clock times it. Tests call
 * Fire() directly after LoadArmed, then compare the static bulletCount, the clip and the recorded
 * fire voices. Normal fire is scheduled slightly ahead on the audio clock, while slow guns, bullet
 * time and a stalled audio clock fall back to game time and play their sound at once.
 * Time::timeScale and the GameManager delegates are static, so a test that changes them puts them
 * back.
 */
#include <functional>
#include <string>

#include "campaign/GameManager.h"
#include "player/weapons/PlayerWeapons.h"
#include "tests/player/weapons/WeaponTestWorld.h"

namespace {
class WeaponFireTest : public WeaponTestWorld {};

// One reason for Fire() to refuse: `close` puts a freshly armed rig into that state, and `gate`
// names it in a failure.
struct GateCase {
    const char* gate;
    std::function<void(WeaponBehavior&, FPSPlayer&)> close;
    // Gates past the clock may already have restarted the schedule; earlier ones leave no trace at all.
    bool beforeClock = true;
};

TEST_F(WeaponFireTest, EachGateRefusesInItsTurnAndLeavesNoTrace) {
    LoadArmed();
    // The lambdas run inside the loop below, so the clock values they read belong to their own
    // case and not to the moment the table is built.
    const std::vector<GateCase> cases = {
        {"respawning", [](WeaponBehavior&, FPSPlayer& p) { p.isReSpawning = true; }},
        {"empty clip", [](WeaponBehavior& w, FPSPlayer&) { w.bulletsLeft = 0; }},
        {"no ammunition without clips",
         [](WeaponBehavior& w, FPSPlayer&) {
             w.doReload = false;
             w.ammo = 0;
         }},
        {"semi-auto press already fired",
         [](WeaponBehavior& w, FPSPlayer&) {
             w.semiAuto = true;
             w.semiState = true;
         }},
        {"whole-clip reload running",
         [](WeaponBehavior&, FPSPlayer& p) { p.IronsightsComponent->reloading = true; }},
        {"shell reload with too few shells",
         [](WeaponBehavior& w, FPSPlayer& p) {
             // A clip of 8 filled one round at a time makes this a shell reload, which a shot may
             // interrupt once enough shells are in. One shell is too few.
             w.bulletsPerClip = 8;
             w.bulletsToReload = 1;
             w.bulletsLeft = 1;
             p.IronsightsComponent->reloading = true;
         }},
        {"shell reload step not settled",
         [](WeaponBehavior& w, FPSPlayer& p) {
             w.bulletsPerClip = 8;
             w.bulletsToReload = 1;
             w.bulletsLeft = 4;
             // Four shells pass the count that stopped the case before, so the reload step that
             // ended just now is what refuses here.
             w.reloadEndTime = Time::time;
             p.IronsightsComponent->reloading = true;
         }},
        {"pose", [](WeaponBehavior& w, FPSPlayer&) { w.canShoot = false; }},
        {"switching", [](WeaponBehavior&, FPSPlayer& p) { p.PlayerWeaponsComponent->switching = true; }},
        {"sprint recovery", [](WeaponBehavior& w, FPSPlayer&) { w.recoveryTime = Time::time; }},
        {"ready time",
         [](WeaponBehavior& w, FPSPlayer&) {
             // The draw began this instant, so the whole 0.6 s of ready time is still to run.
             w.startTime = Time::time;
             w.readyTimeAmt = 0.6f;
         }},
        {"rate limit",
         [](WeaponBehavior& w, FPSPlayer&) { w.lastFireTime = AudioSettings::dspTime() - 0.07; }, false},
        {"slow motion",
         [](WeaponBehavior& w, FPSPlayer&) {
             Time::timeScale = 0.5f;
             // Only 0.05 s of game time has passed since the shot, half of the 0.1 s fire rate.
             w.shootStartTime = Time::time - 0.05f;
         },
         false},
        {"scheduling window",
         [](WeaponBehavior& w, FPSPlayer&) {
             // The last shot is old enough for the rate limit, and the pause minimum of 10 s keeps
             // the schedule from restarting. What remains is a next shot due in 0.15 s, beyond the
             // 0.1 s that shots may be issued ahead.
             w.lastFireTime = AudioSettings::dspTime() - 0.1;
             w.firingPauseMinimumTime = 10.0;
             w.nextFireTime = AudioSettings::dspTime() + 0.15;
         },
         false},
    };
    for (const GateCase& gate : cases) {
        SCOPED_TRACE(gate.gate);
        // Arms the rig anew for each case, so that a gate closed earlier cannot be the one that
        // refuses.
        LoadArmed();
        gate.close(Weapon(), *player);
        // Taken after the gate is closed, so the values the case itself sets do not count as
        // traces of Fire().
        const struct {
            int bulletsLeft, ammo;
            double lastFireTime, nextFireTime;
        } before{Weapon().bulletsLeft, Weapon().ammo, Weapon().lastFireTime, Weapon().nextFireTime};
        const int shots = WeaponBehavior::bulletCount;
        Weapon().Fire();
        EXPECT_EQ(WeaponBehavior::bulletCount, shots);
        EXPECT_EQ(Weapon().bulletsLeft, before.bulletsLeft);
        EXPECT_EQ(Weapon().ammo, before.ammo);
        EXPECT_FALSE(Weapon().shooting);
        EXPECT_DOUBLE_EQ(Weapon().lastFireTime, before.lastFireTime);
        if (gate.beforeClock) {
            EXPECT_DOUBLE_EQ(Weapon().nextFireTime, before.nextFireTime);
        }
        EXPECT_TRUE(FireVoices().empty());
        // Undoes the slow motion case, since the time scale belongs to neither the weapon nor the
        // player.
        Time::timeScale = 1.0f;
    }
}

TEST_F(WeaponFireTest, AnOpenRequestFiresOneShotFromTheClip) {
    LoadArmed();
    Weapon().Fire();
    EXPECT_EQ(WeaponBehavior::bulletCount, 1);
    EXPECT_EQ(Weapon().bulletsLeft, 29);
    EXPECT_TRUE(Weapon().shooting);
    EXPECT_FLOAT_EQ(Weapon().shootStartTime, Time::time);
    EXPECT_GE(Weapon().firePitch, 0.96f);
    EXPECT_LE(Weapon().firePitch, 1.0f);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->hudBulletsInClip, 29);
    EXPECT_EQ(GameManager::Instance->hudBulletsTotal, 90);
}

TEST_F(WeaponFireTest, AnOffhandMeleeIgnoresClipAndPoseButWaitsForItsSwing) {
    LoadArmed();
    // An empty clip and a blocked pose each refuse an ordinary shot, as the gate table shows, so a
    // sweep here proves that the offhand attack skips both.
    Weapon().bulletsLeft = 0;
    Weapon().canShoot = false;
    Weapon().meleeActive = true;
    Weapon().offhandMeleeDelay = 0.15f;
    Weapon().projectileCount = 8;
    Board(1.0f);
    Weapon().Fire();
    // Fire() only starts the swing. The sweep follows 0.15 s later, inside the 0.2 s run next.
    EXPECT_EQ(WeaponBehavior::bulletCount, 0);
    world.RunFor(0.2);
    EXPECT_EQ(WeaponBehavior::bulletCount, 1);
    EXPECT_EQ(Weapon().bulletsLeft, 0);
    EXPECT_EQ(hits.size(), 1u) << "one sweep, whatever the pellet count";
    EXPECT_TRUE(Weapon().silentShots);
}

TEST_F(WeaponFireTest, FastFireKeepsATenthSecondCadenceOnTwoAlternatingSources) {
    LoadArmed();
    const double start = AudioSettings::dspTime();
    int refusedEarly = 0;
    double lastShot = -1.0;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = WeaponBehavior::bulletCount;
        const double now = AudioSettings::dspTime();
        Weapon().Fire();
        // Counts the pulls within 0.08 s of the last shot that were refused. The 1e-9 keeps a pull
        // right on the limit from being counted through rounding.
        if (lastShot >= 0.0 && now - lastShot < 0.08 - 1e-9)
            refusedEarly += WeaponBehavior::bulletCount == before;
        if (WeaponBehavior::bulletCount != before) lastShot = now;
        world.RunFrames(1);
    }
    const auto voices = FireVoices();
    // Shots are issued up to 0.1 s ahead: the one due at 1.0 s goes out in the last frame.
    ASSERT_EQ(voices.size(), 11u);
    EXPECT_EQ(WeaponBehavior::bulletCount, 11);
    EXPECT_GT(refusedEarly, 0);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        // The moment of issue depends on the frame, but clock plus delay is when the sound is
        // heard. Shot 3, for example, must be due at start + 0.3 whichever frame issued it.
        const double due = voices[i].clock + voices[i].voice.delay;
        EXPECT_NEAR(due, start + 0.1 * static_cast<double>(i), 1e-6) << i;
        EXPECT_FALSE(voices[i].voice.oneShot);
        EXPECT_FLOAT_EQ(voices[i].voice.volume, 0.9f);
        if (i > 0) {
            EXPECT_NE(voices[i].voice.sourceId, voices[i - 1].voice.sourceId) << i;
        }
        if (i > 1) {
            // Neighbours differ and every second voice matches, so exactly two sources take turns:
            // shots 0, 2 and 4 on one, 1, 3 and 5 on the other.
            EXPECT_EQ(voices[i].voice.sourceId, voices[i - 2].voice.sourceId) << i;
        }
    }
}

TEST_F(WeaponFireTest, AfterAPauseTheScheduleRestartsAndTheShotFiresAtOnce) {
    LoadArmed();
    Weapon().Fire();
    world.RunFor(0.5);
    const double now = AudioSettings::dspTime();
    Weapon().Fire();
    ASSERT_EQ(WeaponBehavior::bulletCount, 2);
    const auto voices = FireVoices();
    // The old schedule had its next shot due about 0.4 s ago. The new one starts at the present
    // time, so the sound has no delay and the following shot is due 0.1 s from now.
    EXPECT_NEAR(voices.back().clock + voices.back().voice.delay, now, 1e-9);
    EXPECT_NEAR(Weapon().nextFireTime, now + 0.1, 1e-6);
}

// A slow gun keeps game time, so its sound cannot be scheduled on the audio clock: it plays at once.
TEST_F(WeaponFireTest, ASlowGunOnGameTimePlaysItsSoundAtOnce) {
    LoadArmed();
    Weapon().fireRate = 0.5f;
    // Repeats the draw after the rate has changed, so the weapon is set up with the slow rate
    // before it fires.
    Weapon().InitializeWeapon();
    world.RunFrames(1);
    Weapon().Fire();
    ASSERT_EQ(WeaponBehavior::bulletCount, 1);
    EXPECT_TRUE(Weapon().audioDisabled);
    EXPECT_DOUBLE_EQ(Weapon().time, Time::timeAsDouble);
    const auto voices = FireVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].voice.oneShot);
    EXPECT_DOUBLE_EQ(voices[0].voice.delay, 0.0);
}

TEST_F(WeaponFireTest, EverySwitchOfClocksRestartsTheSchedule) {
    LoadArmed();
    // Game time runs ahead of the audio clock, which stood still for a while.
    AudioSystem::SetListenerPaused(true);
    // Game time gains about 3 s on the paused audio clock, which makes values of one clock clearly
    // wrong on the other.
    world.RunFor(3.0);
    AudioSystem::SetListenerPaused(false);
    world.RunFrames(1);
    Weapon().oldTime = AudioSettings::dspTime();  // the clock looks still: game time
    Weapon().Fire();
    ASSERT_EQ(WeaponBehavior::bulletCount, 1);
    EXPECT_TRUE(Weapon().audioDisabled);
    world.RunFrames(1);  // the audio clock moves again: back to it, with game-time values forgotten
    world.RunFor(0.1);
    // Had lastFireTime been kept from the game-time shot, it would lie almost 3 s ahead of the
    // audio clock and the rate limit would refuse this pull.
    Weapon().Fire();
    EXPECT_EQ(WeaponBehavior::bulletCount, 2);
    EXPECT_FALSE(Weapon().audioDisabled);
    EXPECT_NEAR(Weapon().lastFireTime, AudioSettings::dspTime(), 1e-9);
}

TEST_F(WeaponFireTest, BulletTimeNeedsAFullFireRateOfGameTimeAndPlaysAtOnce) {
    LoadArmed();
    Time::timeScale = 0.5f;
    Weapon().Fire();
    ASSERT_EQ(WeaponBehavior::bulletCount, 1);
    int shotsBeforeRate = 0;
    const float first = Weapon().shootStartTime;
    // Covers 0.1 s of game time, which at half speed is 0.2 s of real time. The small margin stops
    // float rounding from adding a frame.
    while (Time::time < first + 0.1f - 1e-4f) {
        world.RunFrames(1);
        const int before = WeaponBehavior::bulletCount;
        Weapon().Fire();
        // A shot in the frame that reaches the full rate is allowed, so only earlier ones are
        // counted.
        if (Time::time < first + 0.1f) shotsBeforeRate += WeaponBehavior::bulletCount - before;
    }
    EXPECT_EQ(shotsBeforeRate, 0);
    for (const auto& voice : FireVoices())
        EXPECT_TRUE(voice.voice.oneShot);
    Time::timeScale = 1.0f;
}

TEST_F(WeaponFireTest, CarryingAnObjectFiresWithoutMarkingTheShot) {
    LoadArmed();
    Weapon().rig.holdingObject = true;
    const float before = Weapon().shootStartTime;
    Weapon().Fire();
    EXPECT_EQ(WeaponBehavior::bulletCount, 1);
    // The round is fired, but the shot's start time and the shooting flag stay as they were,
    // unlike after an ordinary shot.
    EXPECT_FLOAT_EQ(Weapon().shootStartTime, before);
    EXPECT_FALSE(Weapon().shooting);
}

// The first shot raises the first reaction once even when no second reaction is registered.
TEST_F(WeaponFireTest, SniperShotsRaiseTheReactionsInTurn) {
    // Each pair holds how often one shot raises the first and the second reaction. With both
    // registered, shot one raises the first, shot two the second and shot three neither; with the
    // first alone, each of the three shots raises it.
    struct Case {
        bool withSecond;
        std::vector<std::pair<int, int>> raisedPerShot;
    };
    for (const Case& c : {Case{true, {{1, 0}, {0, 1}, {0, 0}}}, Case{false, {{1, 0}, {1, 0}, {1, 0}}}}) {
        SCOPED_TRACE(c.withSecond ? "both registered" : "first only");
        LoadArmed(LevelSelectionNew::SNIPER);
        int first = 0;
        int second = 0;
        GameManager::firstBulletDelegate.Add([&first] { ++first; });
        if (c.withSecond) GameManager::secondBulletDelegate.Add([&second] { ++second; });
        for (const auto& [expectFirst, expectSecond] : c.raisedPerShot) {
            const int firstBefore = first;
            const int secondBefore = second;
            Weapon().Fire();
            EXPECT_EQ(first - firstBefore, expectFirst);
            EXPECT_EQ(second - secondBefore, expectSecond);
            // Longer than the 0.1 s fire rate, so the next pull is not refused.
            world.RunFor(0.2);
        }
        EXPECT_EQ(Weapon().currentBulletNumber, 3);
        // The delegates are static and the lambdas hold references to this pass's counters, so
        // they must be removed before those go out of scope.
        GameManager::firstBulletDelegate.Clear();
        GameManager::secondBulletDelegate.Clear();
    }
}

TEST_F(WeaponFireTest, AssaultShotsShakeTheCameraAndOtherModesDoNot) {
    for (int mode : {LevelSelectionNew::ASSAULT, LevelSelectionNew::SNIPER}) {
        LoadArmed(mode);
        const Quaternion rest = player->mainCamTransform->localRotation();
        // With the kick off, a camera that moves can only have been moved by the shake.
        Weapon().useWeaponKick = false;
        Weapon().Fire();
        world.RunFrames(3);
        const bool moved = player->mainCamTransform->localRotation() != rest ||
                           player->mainCamTransform->localPosition() != Vector3::zero;
        EXPECT_EQ(moved, mode == LevelSelectionNew::ASSAULT) << mode;
    }
}
}  // namespace
