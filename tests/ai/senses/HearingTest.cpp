/*
 * Checks which agents react to a shout or a noise and which stay unaware. Each test builds a small
 * level, places soldiers by team and position, emits a sound and steps the world, then reads the
 * last heard position from the agent. Sounds are delivered while the world runs, so an assertion
 * without a step in between would see the old value. Team lists, distance, mode, engagement and a
 * deaf period each decide whether that position changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/senses/SoundMaker.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace ai_test;
using CombatAI::TargetScript;

// The value of lastHeardNoisePos before anything was heard. Noises in these tests are therefore
// never placed at the origin, where hearing them would look the same as silence.
const Vector3 kNowhere = Vector3::zero;

// Radius and teams are filled in after the component is added but before the world steps, so
// callers must run at least one frame for the noise to be heard.
void MakeNoise(const Vector3& at, float radius, std::vector<int> teams) {
    GameObject& noise = GameObject::Create("Shot");
    noise.transform().SetPosition(at);
    auto& maker = noise.AddComponent<CombatAI::SoundMaker>();
    maker.radius = radius;
    maker.teamsThatShouldHear = std::move(teams);
}

TEST(HearingTest, AlliesNearASpottedEnemyHearTheShout) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    // The enemy stands behind a wall for everyone but the spotter.
    Wall(Vector3(0, 1.5f, 22), Vector3(200, 3, 0.3f));
    // Yaw 90 turns both allies along x, so the enemy is 90 degrees off their view, outside the 65
    // degree half cone. What they learn at first has to come from the shout.
    TargetScript& nearAlly =
        Soldier({.name = "Near ally", .team = 1, .position = Vector3(0, 0, 60), .yaw = 90});
    TargetScript& farAlly =
        Soldier({.name = "Far ally", .team = 1, .position = Vector3(0, 0, 95), .yaw = 90});
    // Stands about 20.6 m from the enemy, well within a shout, and even counts team 2 as its foe.
    // Only its team keeps it from hearing.
    TargetScript& nearFoe =
        Soldier({.name = "Rival", .team = 3, .enemies = {2}, .position = Vector3(5, 0, 60)});
    TargetScript& spotter = Soldier({.name = "Spotter", .team = 1, .position = Vector3(0, 0, 30)});
    TargetScript& enemy = Soldier({.name = "Enemy", .team = 2, .enemies = {}, .position = Vector3(0, 0, 40)});
    world.RunFor(0.2);
    ASSERT_TRUE(Knows(spotter, enemy));
    const Vector3 enemyAt = enemy.transform().position();
    EXPECT_EQ(Agent(nearAlly).lastHeardNoisePos, enemyAt);  // 20 m from the enemy
    // It walks at the alert pace, unless looking round showed it the enemy (then it runs).
    const CombatAI::BaseScript& ally = Agent(nearAlly);
    EXPECT_FLOAT_EQ(ally.currentSpeed, ally.engaging ? ally.runSpeed : ally.alertSpeed);
    EXPECT_EQ(Agent(farAlly).lastHeardNoisePos, kNowhere);  // 55 m: beyond the 50 m of a shout
    EXPECT_EQ(Agent(nearFoe).lastHeardNoisePos, kNowhere);  // not an ally
}

TEST(HearingTest, ANoiseReachesTheListedTeamsWithinItsRadius) {
    struct Case {
        int team;
        float distance;
        bool hears;
    };
    // The noise has radius 10 and is meant for teams 2 and 3. Team 2 hears it at 9 m but not at 11
    // m, and team 1 does not at 5 m, since being near does not help a team that is not listed.
    const Case cases[] = {{2, 9, true}, {2, 11, false}, {1, 5, false}, {3, 5, true}};
    for (const Case& c : cases) {
        TestWorld world;
        Floor();
        Controller(LevelSelectionNew::MULTIPLAYER);
        // Team 9 has no member here, so the listener has nobody to engage, which would make it
        // ignore sounds.
        TargetScript& listener = Soldier({.name = "Listener", .team = c.team, .enemies = {9}});
        MakeNoise(Vector3(c.distance, 0, 0), 10, {2, 3});
        world.RunFor(0.2);
        EXPECT_EQ(Agent(listener).lastHeardNoisePos == Vector3(c.distance, 0, 0), c.hears)
            << "team " << c.team << " at " << c.distance;
    }
}

// The first sound is heard at about 0 seconds. The second, soon after 5 seconds, must leave the
// old position in place; the third comes after 15.2 seconds, when the deaf period is over. The
// three places differ, so the stored position tells which sound was taken.
TEST(HearingTest, AfterReactingToASoundAnAgentIsDeafFor15Seconds) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& listener = Soldier({.name = "Listener", .team = 2, .enemies = {9}});
    MakeNoise(Vector3(3, 0, 0), 10, {2});
    world.RunFor(5);
    MakeNoise(Vector3(-3, 0, 0), 10, {2});
    world.RunFor(0.2);
    EXPECT_EQ(Agent(listener).lastHeardNoisePos, Vector3(3, 0, 0));
    world.RunFor(10);
    MakeNoise(Vector3(0, 0, 4), 10, {2});
    world.RunFor(0.2);
    EXPECT_EQ(Agent(listener).lastHeardNoisePos, Vector3(0, 0, 4));
}

// Two separate reasons for ignoring a sound. In the team match the listener first engages an enemy
// 10 m ahead, while in Assault no enemy is placed, so the mode alone must account for it.
TEST(HearingTest, AnEngagedAgentAndAnAssaultLevelIgnoreSounds) {
    for (int mode : {LevelSelectionNew::MULTIPLAYER, LevelSelectionNew::ASSAULT}) {
        TestWorld world;
        Floor();
        Controller(mode);
        TargetScript& listener = Soldier({.name = "Listener", .team = 2, .enemies = {1}});
        if (mode == LevelSelectionNew::MULTIPLAYER) {
            Soldier({.name = "Enemy", .team = 1, .enemies = {}, .position = Vector3(0, 0, 10)});
            world.RunFor(1.1);
            ASSERT_TRUE(listener.engaging);
        }
        MakeNoise(Vector3(3, 0, 0), 10, {2});
        world.RunFor(0.2);
        EXPECT_EQ(Agent(listener).lastHeardNoisePos, kNowhere) << "mode " << mode;
    }
}

// The sneak stands 10 m behind the listener and stays unnoticed through the first sight passes. A
// noise at his place must reveal him within a single frame, which the forward cone would not
// allow.
TEST(HearingTest, HearingMakesAnAgentLookAllAround) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& listener = Soldier({.name = "Listener", .team = 2, .enemies = {1}});
    TargetScript& sneak =
        Soldier({.name = "Sneak", .team = 1, .enemies = {}, .position = Vector3(0, 0, -10)});
    world.RunFor(1.1);
    ASSERT_FALSE(Knows(listener, sneak));
    MakeNoise(Vector3(0, 0, -10), 20, {2});
    world.RunFrames(1);
    EXPECT_TRUE(Knows(listener, sneak));
}

TEST(HearingTest, OnlyAnAgentInCoverTakesAGrenadeWarning) {
    for (bool inCover : {false, true}) {
        TestWorld world;
        Controller(LevelSelectionNew::MULTIPLAYER);
        TargetScript& soldier = Soldier({.name = "Soldier", .team = 2});
        Agent(soldier).inCover = inCover;
        GameObject& grenade = GameObject::Create("Grenade");
        soldier.WarnOfGrenade(grenade.transform(), 7.0f);
        EXPECT_EQ(Agent(soldier).transformToRunFrom == &grenade.transform(), inCover);
        // The warning brings its own distance of 7. An agent outside cover ignores the whole
        // warning and keeps its value of 10.
        EXPECT_FLOAT_EQ(Agent(soldier).distToRunFromGrenades, inCover ? 7.0f : 10.0f);
    }
}

}  // namespace
