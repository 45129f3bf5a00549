/*
 * Checks the side effects of a volley: the grenade throw with its cool-down, the call for cover
 * with the count of firing gunners, and the wait for the player's landing in open matches. The
 * tests build gunners with the shared range helpers, engage them and watch flags on the gun, the
 * match or SquadFire while the world runs. SquadFire is shared by all gunners, so the campaign
 * test also loses a gunner and reloads the scene to see the count go down and start again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "ai/guns/SquadFire.h"
#include "botmatch/MultiPlayerManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "tests/ai/guns/GunRange.h"
#include "tests/support/TestWorld.h"

// What a volley starts besides the shots: grenade throws, the campaign's calls and counts, the open
// matches' wait for the player's landing.
namespace {

using CombatAI::GunScript;
using CombatAI::SquadFire;
using namespace gun_range;

// One throw situation. In the rows that expect no throw, a single condition differs from the first
// row.
struct GrenadeCase {
    const char* name;
    float targetDistance;
    bool unlocked;
    float yaw;
    bool throws;
};

TEST(GunVolleyCallsTest, AVolleyTriesAGrenadeWhenTheTargetIsInTheWindowAndThenCoolsDown) {
    const GrenadeCase cases[] = {
        {"in the window", 20, true, 0, true},
        {"too near", 8, true, 0, false},
        {"too far", 60, true, 0, false},
        {"grenades not unlocked yet", 20, false, 0, false},
        // The grenade angle is halved once the gun has settled: 40 becomes 20 degrees.
        {"turned away", 20, true, 30, false},
    };
    for (const GrenadeCase& c : cases) {
        TestWorld world;
        if (c.unlocked) PlayerPrefs::SetInt("levelUnlocked-3", 1);
        ai_test::Controller(LevelSelectionNew::ASSAULT);
        RegisterBullet();
        FPSPlayer& player = Player(Vector3(0, 0, c.targetDistance));
        GunnerSetup setup;
        setup.yaw = c.yaw;
        GunScript& gun = Gunner(setup);
        gun.secondaryFireObject = "Range Grenade";
        gun.oddsToSecondaryFire = 1.0f;
        // Halved on settling, this leaves 45 degrees, so a gunner turned by 30 may still fire
        // volleys. What holds back its grenade is then the narrower grenade angle of 20.
        gun.maxFiringAngle = 90.0f;
        Engage(gun, player.transform());
        bool threw = false;
        world.RunUntil(
            [&] {
                // The flag canThrowGrenade drops when the gun throws, and that drop is taken as
                // the throw. The result is latched, so it survives the flag coming back.
                threw = threw || (c.unlocked && !gun.canThrowGrenade);
                return threw;
            },
            4.0);
        EXPECT_EQ(threw, c.throws) << c.name;
        if (!c.throws) continue;
        // Brackets a cool-down of 4 s: still closed after 3.9 s, open again after 4.1 s.
        world.RunFor(3.9);
        EXPECT_FALSE(gun.canThrowGrenade) << c.name;
        world.RunFor(0.2);
        EXPECT_TRUE(gun.canThrowGrenade) << c.name;
    }
}

TEST(GunVolleyCallsTest, OpenMatchBotsHoldTheirFireUntilThePlayerHasLanded) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::FREEFORALL);
    auto& match = GameObject::Create("Match").AddComponent<MultiPlayerManager>();
    RegisterBullet();
    FPSPlayer& player = Player(Vector3(0, 0, 15));
    GunScript& gun = Gunner(GunnerSetup{});
    Engage(gun, player.transform());
    ShotClock clock(gun);
    // Runs the full 5 s, well past the 3 s at which a gun is otherwise ready, so the silence must
    // come from the wait for the landing.
    world.RunUntil(
        [&] {
            clock.Sample();
            return false;
        },
        5.0);
    EXPECT_TRUE(clock.shots.empty());
    match.hasPlayerLanded = true;
    world.RunUntil(
        [&] {
            clock.Sample();
            return !clock.shots.empty();
        },
        3.0);
    EXPECT_FALSE(clock.shots.empty());
}

// Filled by the scene builder, which takes no arguments and returns nothing. The pointers belong
// to the scene built last, so they are cleared on each build and must not be used across a load.
std::vector<GunScript*> squad;

// The campaign scene: four gunners in a row facing the player's body.
void BuildCampaignRange() {
    ai_test::Controller(LevelSelectionNew::ASSAULT);
    RegisterBullet();
    Player(Vector3(0, 0, 20));
    squad.clear();
    for (int i = 0; i < 4; ++i) {
        GunnerSetup setup;
        setup.name = "Gunner " + std::to_string(i);
        // Spaces the gunners 1.2 m apart and centres the row: x is -1.8, -0.6, 0.6 and 1.8.
        setup.position = Vector3(float(i) * 1.2f - 1.8f, 0, 0);
        squad.push_back(&Gunner(setup));
    }
}

TEST(GunVolleyCallsTest, InTheCampaignFourGunnersOpeningFireCallForCoverAndALostGunnerLeavesTheCount) {
    TestWorld world;
    SceneManager::RegisterScene("Game", BuildCampaignRange);
    ASSERT_TRUE(world.LoadScene("Game"));
    int coverCalls = 0;
    CombatAI::GunHooks::playCoverSound = [&coverCalls] { ++coverCalls; };
    Transform& player = FindObjectOfType<FPSPlayer>()->transform();
    for (GunScript* gun : squad) {
        // Long volleys, so all four fire at once.
        gun->minRoundsPerVolley = 30;
        gun->maxRoundsPerVolley = 31;
        Engage(*gun, player);
    }
    ASSERT_TRUE(world.RunUntil([] { return SquadFire::totalFiringAgents == 4; }, 5.0));
    // The count reached four for the first time since the load, when the call is certain and not
    // left to chance.
    EXPECT_EQ(coverCalls, 1);
    EXPECT_FALSE(SquadFire::isFirstFire);
    // Destroyed in the middle of its volley, the gunner has no chance to finish it and sign off.
    // Its removal must take it out of the count, or later gunners would reach four too early.
    Object::Destroy(squad[0]->gameObject());
    world.RunFrames(1);
    EXPECT_EQ(SquadFire::totalFiringAgents, 3);
    // A new load of the level starts the counts and calls afresh.
    ASSERT_TRUE(world.LoadScene("Game"));
    world.RunFrames(1);
    // Makes SquadFire notice the new load. The new gunners have no target yet, so the count stays
    // at 0.
    SquadFire::TrackLevel();
    EXPECT_EQ(SquadFire::totalFiringAgents, 0);
    EXPECT_TRUE(SquadFire::isFirstFire);
    EXPECT_TRUE(SquadFire::isFirstGang);
}

}  // namespace
