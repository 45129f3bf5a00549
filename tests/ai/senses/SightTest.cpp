/*
 * Checks who notices whom under the rules of each game mode: distance, view angle, blocked lines,
 * crowding and joining or leaving enemies. Each test builds a level with a controller for one
 * mode, places soldiers or a player rig, and lets the sight passes run before asking what an agent
 * knows, aims at or engages. Notice distances are stored squared, so a value of 175 means about
 * 13.2 m. Knowledge sits in the senses and the fight in the agent, and several tests check that
 * the two agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/core/AIHooks.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace ai_test;
using CombatAI::TargetScript;

// One looker at the origin facing +z and one enemy, in a team match unless told otherwise.
struct SightCase {
    std::string what;
    int mode;
    Vector3 enemyAt;
    // Puts a wall halfway along the line from looker to enemy.
    bool wallBetween;
    bool seen;
};

// The cases stand in pairs around each limit. In the team match both angled enemies are about 20 m
// away, so only the angle differs: 60 degrees is seen and 70 is not. At 101 m the squared distance
// is 10201, beyond 9999, and in the free for all 14 m gives 196, beyond 180.
TEST(SightTest, ALookerNoticesAnEnemyByTheModesRules) {
    const SightCase cases[] = {
        {"team match, in front at 20 m", LevelSelectionNew::MULTIPLAYER, Vector3(0, 0, 20), false, true},
        {"team match, 60 degrees off (inside the 65 degree half cone)", LevelSelectionNew::MULTIPLAYER,
         Vector3(17.32f, 0, 10), false, true},
        {"team match, behind its back", LevelSelectionNew::MULTIPLAYER, Vector3(0, 0, -20), false, false},
        {"team match, 70 degrees off", LevelSelectionNew::MULTIPLAYER, Vector3(18.8f, 0, 6.84f), false,
         false},
        {"team match, behind a wall", LevelSelectionNew::MULTIPLAYER, Vector3(0, 0, 20), true, false},
        {"team match, 99 m (squared 9801 is within 9999)", LevelSelectionNew::MULTIPLAYER, Vector3(0, 0, 99),
         false, true},
        {"team match, 101 m", LevelSelectionNew::MULTIPLAYER, Vector3(0, 0, 101), false, false},
        {"free for all, 13 m (squared 169 is within 180)", LevelSelectionNew::FREEFORALL, Vector3(0, 0, 13),
         false, true},
        {"free for all, 14 m", LevelSelectionNew::FREEFORALL, Vector3(0, 0, 14), false, false},
        {"free for all, behind its back: bots look all around", LevelSelectionNew::FREEFORALL,
         Vector3(0, 0, -12), false, true},
        {"free for all, behind a wall", LevelSelectionNew::FREEFORALL, Vector3(0, 0, 12), true, false},
    };
    for (const SightCase& c : cases) {
        TestWorld world;
        Floor();
        Controller(c.mode);
        // The wall is 4 m wide and 3 m high with its centre at 1.5 m, so it stands on the floor
        // and covers the line at eye height.
        if (c.wallBetween) Wall(Vector3(c.enemyAt.x * 0.5f, 1.5f, c.enemyAt.z * 0.5f), Vector3(4, 3, 0.5f));
        TargetScript& looker = Soldier({.name = "Looker", .team = 1, .enemies = {2}, .yaw = 0});
        // Facing away, so only the looker's eyes decide.
        TargetScript& enemy =
            Soldier({.name = "Enemy", .team = 2, .enemies = {1}, .position = c.enemyAt, .yaw = 180});
        world.RunFor(1.6);  // the first sight pass comes within the first second
        EXPECT_EQ(Knows(looker, enemy), c.seen) << c.what;
        // Noticing must also lead to engaging, and an unseen enemy must cause neither.
        EXPECT_EQ(Agent(looker).engaging, c.seen) << c.what;
        if (c.seen) {
            EXPECT_TRUE(Aims(looker, enemy)) << c.what;
        }
    }
}

// The first half samples the random draw between the two radii, and the second tests one fixed
// radius. The sample bots stand 300 m away, far outside the notice distance of the four placed
// later.
TEST(SightTest, BattleRoyaleBotsNoticeWithinTheirDrawnRadiusAndOnlyAhead) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::BR);
    int campers = 0;
    for (int i = 0; i < 40; ++i) {
        // Each bot has a team number of its own, and they are 40 m apart, beyond even a camper's
        // radius of about 15.2 m.
        TargetScript& bot = Soldier({.name = "Bot", .team = i, .position = Vector3(float(i) * 40, 0, 300)});
        const bool camper = Agent(bot).isCamper;
        EXPECT_FLOAT_EQ(bot.maxDistToNoticeTarget, camper ? 230.0f : 175.0f);
        campers += camper ? 1 : 0;
    }
    // The draw is random, so the bounds are wide: around 10 campers are expected of 40, and 3 to
    // 19 are accepted.
    EXPECT_GT(campers, 2);  // about a quarter
    EXPECT_LT(campers, 20);

    TargetScript& looker = Soldier({.name = "Looker", .team = 100});
    // Overrides the draw. Ahead is at 13 m, squared 169, and inside. Far is at squared 25 + 156.25
    // = 181.25, which is outside 175 but would fall within a camper's 230.
    looker.maxDistToNoticeTarget = 175.0f;
    // Those out of its sight come first: once it engages, new arrivals are looked for all around.
    TargetScript& behind = Soldier({.name = "Behind", .team = 102, .position = Vector3(0, 0, -10)});
    TargetScript& far = Soldier({.name = "Far", .team = 103, .position = Vector3(5, 0, 12.5f)});  // 13.46 m
    TargetScript& ahead = Soldier({.name = "Ahead", .team = 101, .position = Vector3(0, 0, 13)});
    world.RunFor(1.6);
    EXPECT_TRUE(Knows(looker, ahead));
    EXPECT_FALSE(Knows(looker, behind));
    EXPECT_FALSE(Knows(looker, far));
}

// The far enemy is 10 m ahead, squared 100 and well within the limit of 180, so it is seen when
// the looker is alone. Someone 1.5 m to the side must be enough to stop that, though he does not
// stand in the line.
TEST(SightTest, AnEnemyWithinTwoMetresStopsAFreeForAllBotLooking) {
    for (bool crowded : {false, true}) {
        TestWorld world;
        Floor();
        Controller(LevelSelectionNew::FREEFORALL);
        TargetScript& looker = Soldier({.name = "Looker", .team = 1});
        if (crowded) Soldier({.name = "Close", .team = 2, .position = Vector3(1.5f, 0, 0)});
        TargetScript& far = Soldier({.name = "Far", .team = 3, .position = Vector3(0, 0, 10)});
        world.RunFor(3);
        EXPECT_EQ(Knows(looker, far), !crowded) << (crowded ? "crowded" : "alone");
    }
}

// The bystander is on no side of this fight, yet his body halfway along the line hides the enemy.
// The looker's own arm and the enemy's own body must not count as obstacles.
TEST(SightTest, OnlyOtherBodiesBlockTheLineNotTheLookersOrTheTargets) {
    for (bool bystander : {false, true}) {
        TestWorld world;
        Floor();
        Controller(LevelSelectionNew::MULTIPLAYER);
        // The looker's own arm crosses its line of sight; the line ends inside the enemy's body.
        TargetScript& looker =
            Soldier({.name = "Looker", .team = 1, .enemies = {2}, .armInFrontOfEyes = true});
        if (bystander) Soldier({.name = "Bystander", .team = 3, .enemies = {}, .position = Vector3(0, 0, 5)});
        TargetScript& enemy =
            Soldier({.name = "Enemy", .team = 2, .enemies = {1}, .position = Vector3(0, 0, 10)});
        world.RunFor(1.6);
        EXPECT_EQ(Knows(looker, enemy), !bystander) << (bystander ? "with a bystander" : "clear");
    }
}

// The enemy bot finds the player 4 m ahead, while the team mate, looking the same way from behind,
// must pick out the bot and leave the player of its own team alone.
TEST(SightTest, BotsOfATeamMatchSeeThePlayerThroughTheRegistry) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& player = PlayerRig(1, Vector3(0, 0, 4));
    TargetScript& enemyBot = Soldier({.name = "Enemy", .team = 2, .enemies = {1}, .allies = {2}});
    TargetScript& teamMate =
        Soldier({.name = "Mate", .team = 1, .enemies = {2}, .allies = {1}, .position = Vector3(0, 0, -8)});
    world.RunFor(1.6);
    EXPECT_TRUE(Knows(enemyBot, player));
    EXPECT_TRUE(Aims(enemyBot, player));
    EXPECT_FALSE(Knows(teamMate, player));
    EXPECT_TRUE(Knows(teamMate, enemyBot));

    // The camera's own senses make the campaign's shared target and stay out of the registry.
    ASSERT_TRUE(TargetScript::commonTarget.has_value());
    // Identifier 0 is also what an agent without a controller keeps, so it marks a target that is
    // not registered.
    EXPECT_EQ(TargetScript::commonTarget->uniqueIdentifier, 0);
    EXPECT_EQ(TargetScript::commonTarget->transform, &world.Find("Main Camera")->transform());
}

TEST(SightTest, AssaultSoldiersEngageThePlayerByDistanceAloneAndGiveUpFarAway) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::ASSAULT);
    PlayerRig(1, Vector3(0, 0, 0));
    // Behind a wall and facing away: Assault soldiers do not look.
    Wall(Vector3(0, 1.5f, 4), Vector3(6, 3, 0.5f));
    TargetScript& soldier = Soldier({.name = "Soldier", .team = 2, .position = Vector3(0, 0, 8), .yaw = 0});
    EXPECT_FLOAT_EQ(soldier.maxDistToNoticeTarget, 999999.0f);
    // Replaces the huge Assault value, since letting go at 4.8 times that would need over 2 km of
    // distance. With 100 the soldier at about 8 m, squared 64.8, engages.
    soldier.maxDistToNoticeTarget = 100.0f;  // within 10 m
    world.RunFor(1.6);
    EXPECT_TRUE(Agent(soldier).engaging);
    EXPECT_EQ(Agent(soldier).targetTransform, &world.Find("Main Camera")->transform());
    EXPECT_NEAR(soldier.currentDistance, 8.05f * 8.05f, 0.01f);  // from its eye to the camera

    // Past 4.8 times the notice distance (squared 480, about 22 m) the next target choice lets go. That
    // choice may have been timed before the soldier engaged (12 s then, 7 s once engaged).
    MoveTo(soldier, Vector3(0, 0, 25));
    // At 25 m the squared distance is 625, past 480. The wait has to outlast the longer interval
    // of 12 seconds, so 12.1 is the least that covers both timings.
    ASSERT_TRUE(world.RunUntil([&] { return !Agent(soldier).engaging; }, 12.1));
    EXPECT_EQ(Agent(soldier).targetTransform, nullptr);
    // The wait above watched the agent's flag. The senses hold a flag of their own, which is read
    // after two more seconds.
    world.RunFor(2);
    EXPECT_FALSE(soldier.engaging);
}

// The player stands 30 m behind the soldier, squared 900. With the new distance of 9999 he is in
// range, and being found there shows that the view angle no longer matters. The 0.6 seconds leave
// time for another sight pass.
TEST(SightTest, SniperSoldiersSeeNothingUntilTheyRetaliateThenFindThePlayerAllAround) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::SNIPER);
    TargetScript& player = PlayerRig(1, Vector3(0, 0, -30));
    TargetScript& soldier = Soldier({.name = "Soldier", .team = 2, .enemies = {1}, .yaw = 0});
    world.RunFor(3);
    EXPECT_FALSE(Knows(soldier, player));
    soldier.maxDistToNoticeTarget = 9999.0f;  // what retaliating gives it
    world.RunFor(0.6);
    EXPECT_TRUE(Knows(soldier, player));
}

TEST(SightTest, SensesStopLookingOnceTheCampaignLevelIsWon) {
    for (bool won : {false, true}) {
        TestWorld world;
        Floor();
        Controller(LevelSelectionNew::MULTIPLAYER);
        // The hook is in place before the soldier exists, so its senses meet a won level from
        // their first frame.
        if (won) CombatAI::AIHooks::isLevelCompleted = [] { return true; };
        // Begins behind the soldier, so that nobody knows him yet in either case when he is moved
        // in front.
        TargetScript& player = PlayerRig(1, Vector3(0, 0, -40));
        TargetScript& soldier = Soldier({.name = "Soldier", .team = 2, .enemies = {1}});
        world.RunFor(1.1);
        EXPECT_EQ(soldier.enabled(), !won);
        // The player stepping into view is seen only while the senses still look.
        MoveTo(player, Vector3(0, 0, 40));
        world.RunFor(0.6);
        EXPECT_EQ(Knows(soldier, player), !won);
    }
}

// The mode is set by hand because no controller does it here. The agent switches itself off, and
// the identifier stays 0 because it was never registered.
TEST(SightTest, WithoutAControllerAnAgentNeverActs) {
    TestWorld world;
    Floor();
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    TargetScript& soldier = Soldier({.name = "Soldier", .team = 2, .enemies = {1}});
    world.RunFrames(1);
    EXPECT_FALSE(Agent(soldier).enabled());
    EXPECT_EQ(soldier.myUniqueID, 0);
}

TEST(SightTest, EveryAgentSeesAJoiningEnemyAndForgetsALeavingOneInTheSameFrame) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    std::vector<TargetScript*> squad;
    for (int i = 0; i < 3; ++i)
        squad.push_back(
            &Soldier({.name = "Squad", .team = 1, .enemies = {2}, .position = Vector3(float(i) * 3, 0, 0)}));
    // Gives the squad time to get through its first sight passes with nobody to see, so the enemy
    // arrives among agents already looking.
    world.RunFor(2);
    TargetScript& enemy =
        Soldier({.name = "Enemy", .team = 2, .enemies = {1}, .position = Vector3(3, 0, 20)});
    // No time is run after the enemy is made, so joining must itself make the squad look. Its
    // members stand at x = 0, 3 and 6 with the enemy 20 m ahead at x = 3, at most about 9 degrees
    // off their view.
    for (TargetScript* member : squad) {
        EXPECT_TRUE(Knows(*member, enemy));
        EXPECT_TRUE(Agent(*member).engaging);
    }

    Object::Destroy(enemy.gameObject());
    // One frame completes the removal. After it no member may keep the enemy in its list, as its
    // target or in either engaging flag, since the target's transform no longer exists.
    world.RunFrames(1);
    for (TargetScript* member : squad) {
        EXPECT_TRUE(member->listOfCurrentlyNoticedTargets.empty());
        EXPECT_FALSE(member->engaging);
        EXPECT_FALSE(Agent(*member).engaging);
        EXPECT_EQ(Agent(*member).targetTransform, nullptr);
    }
}

}  // namespace
