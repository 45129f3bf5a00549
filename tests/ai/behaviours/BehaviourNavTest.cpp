/*
 * Runs single behaviours on a walled navigation mesh and judges them by where the agent walks and
 * by the targetVector they choose. A test loads the level, places a Walker whose tune callback
 * sets its fields, and runs a few frames so the behaviours exist before they are read or given
 * orders. Distances go through Flat, and waits are bounded in game time, so a stuck agent fails
 * instead of hanging. Tests that compare two layouts build a new world for each pass, so nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include "ai/behaviours/Cover.h"
#include "ai/behaviours/Dodge.h"
#include "ai/behaviours/InvestigateSound.h"
#include "ai/behaviours/Patrol.h"
#include "ai/behaviours/Skirmish.h"
#include "ai/behaviours/Wander.h"
#include "platform/time/Time.h"
#include "tests/ai/AgentNavLevel.h"

// Each behaviour's point and end on the real navigation mesh of a small walled level.
namespace {

using CombatAI::BaseScript;
using namespace ai_nav;

TEST(BehaviourNavTest, APatrolWalksItsNodesAndWrapsToTheFirst) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    std::vector<Ref<Transform>> nodes{&Marker("A", Vector3(10, 0, 0)), &Marker("B", Vector3(10, 0, 10)),
                                      &Marker("C", Vector3(0, 0, 10))};
    BaseScript& agent = Walker({.idle = BaseScript::IdleBehaviour::Patrol, .tune = [&](BaseScript& a) {
                                    a.patrolNodes = nodes;
                                    a.closeEnoughToPatrolNodeDist = 1.0f;
                                }});
    // The first node is listed again at the end: reaching it after C is what shows the wrap. That
    // last leg is the longest, about 14 m from (0, 0, 10) to (10, 0, 0), and must also fit in the
    // 15 s.
    for (const Ref<Transform>& node : {nodes[0], nodes[1], nodes[2], nodes[0]}) {
        const Vector3 at = node->position();
        ASSERT_TRUE(world.RunUntil([&] { return Flat(agent.transform().position(), at) < 1.0f; }, 15.0))
            << at.x << "," << at.z;
    }
    auto* patrol = dynamic_cast<CombatAI::Patrol*>(agent.idleBehaviour.get());
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(patrol->patrolNodeDistSquared, 1.0f);
}

// A soldier 4 m from the player with a clear line holds where it stands; with a wall between them it
// walks round to the player.
TEST(BehaviourNavTest, CoverHoldsWithAClearLineAndClosesInOtherwise) {
    for (const bool wall : {false, true}) {
        TestWorld world;
        std::vector<std::pair<Vector3, Vector3>> walls;
        // The wall covers x from -2 to 2 and z from 1.8 to 2.2, so it cuts the straight line from
        // the soldier to the player at z = 4.
        if (wall) walls.push_back({Vector3(0, 1.5f, 2), Vector3(4, 3, 0.4f)});
        LoadLevel(world, LevelSelectionNew::MULTIPLAYER, walls);
        CombatAI::TargetScript& player = ai_test::PlayerRig(1, Vector3(0, 0, 4));
        // The player is 4 m away, inside the 5 m limit, so distance alone would let the soldier
        // hold in both passes. The line of sight is what decides.
        BaseScript& agent = Walker({.type = BaseScript::AIType::Tactical,
                                    .tune = [](BaseScript& a) { a.minDistToTargetIfNotInCover = 5.0f; }});
        world.RunFor(1.5);
        // With a clear line the soldier has to engage by itself within the 1.5 s. Behind the wall
        // it may not have, so the fight is started by hand below.
        ASSERT_TRUE(agent.engaging || wall);
        agent.SetMyTarget(&player.transform(), &player.transform());
        if (!agent.engaging) agent.StartEngage();
        ASSERT_NE(dynamic_cast<CombatAI::Cover*>(agent.currentBehaviour.get()), nullptr);
        const Vector3 start = agent.transform().position();
        world.RunFor(0.5);
        if (!wall) {
            world.RunFor(2.5);
            EXPECT_LT(Flat(agent.transform().position(), start), 0.3f) << "holds";
            EXPECT_LT(Flat(agent.currentBehaviour->targetVector, start), 0.3f);
        } else {
            EXPECT_EQ(agent.currentBehaviour->targetVector, player.transform().position()) << "closes in";
            // Round the wall it sees the player again and holds where it stands.
            ASSERT_TRUE(world.RunUntil(
                [&] {
                    // Holding shows as a target point that coincides with the agent's own
                    // position, whereas closing in puts it on the player.
                    return Flat(agent.currentBehaviour->targetVector, agent.transform().position()) < 0.3f;
                },
                6.0));
            // The soldier has to leave its place to see past the wall, so a hold declared at the
            // starting point would fail here.
            EXPECT_GT(Flat(agent.transform().position(), start), 1.5f) << "walked round the wall";
            EXPECT_LT(Flat(agent.transform().position(), player.transform().position()), 5.0f);
        }
    }
}

TEST(BehaviourNavTest, AFarCoverSoldierClosesInThenHoldsWithinTheDistance) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    CombatAI::TargetScript& player = ai_test::PlayerRig(1, Vector3(0, 0, 15));
    BaseScript& agent = Walker({.type = BaseScript::AIType::Tactical, .tune = {}});
    world.RunFrames(2);
    agent.SetMyTarget(&player.transform(), &player.transform());
    agent.StartEngage();
    const Vector3 goal = player.transform().position();
    ASSERT_TRUE(world.RunUntil([&] { return Flat(agent.transform().position(), goal) < 5.0f; }, 10.0));
    // The two extra seconds separate stopping from passing through: a soldier still walking at the
    // player would end up nearer than the 2 m lower bound.
    world.RunFor(2.0);
    const float held = Flat(agent.transform().position(), goal);
    EXPECT_GT(held, 2.0f);
    EXPECT_LT(held, 5.0f);
}

TEST(BehaviourNavTest, InvestigatingASoundWalksThereAndEndsNearIt) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = Walker({.idle = BaseScript::IdleBehaviour::Search, .tune = {}});
    world.RunFrames(2);
    const Vector3 noise(12, 0, 6);
    // HearSound returns a coroutine, so it has to be handed to StartCoroutine to run. The 0.3 s
    // that follow give it time to add the search behaviour.
    agent.StartCoroutine("HearSound", agent.HearSound(noise));
    world.RunFor(0.3);
    ASSERT_NE(agent.GetComponent<CombatAI::InvestigateSound>(), nullptr);
    EXPECT_EQ(agent.currentBehaviour->targetVector, noise);
    // The search removes its own component when it ends, so the missing component is the signal
    // for the end.
    ASSERT_TRUE(
        world.RunUntil([&] { return agent.GetComponent<CombatAI::InvestigateSound>() == nullptr; }, 10.0));
    EXPECT_LT(Flat(agent.transform().position(), noise), agent.radiusToCallOffSearch + 0.5f);
    world.RunFrames(2);
    // The idle behaviour must be the same object as before the sound, resumed and not built anew.
    EXPECT_EQ(agent.currentBehaviour.get(), agent.idleBehaviour.get());
    EXPECT_TRUE(agent.canOverrideBehaviour);
}

TEST(BehaviourNavTest, WanderPointsStayWithinTheDiameterAndAreReplacedOnArrival) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = Walker(
        {.idle = BaseScript::IdleBehaviour::Wander, .tune = [](BaseScript& a) { a.wanderDiameter = 16.0f; }});
    world.RunFrames(2);
    auto* wander = dynamic_cast<CombatAI::Wander*>(agent.idleBehaviour.get());
    ASSERT_NE(wander, nullptr);
    Vector3 last = wander->targetVector;
    int points = 0;
    // At most 200 polls of 0.2 s give the agent 40 s of game time to get through three points. A
    // changed targetVector is taken as a new point, and two changes within one poll would count
    // once.
    for (int i = 0; i < 200 && points < 3; ++i) {
        world.RunFor(0.2);
        if (wander->targetVector != last) {
            last = wander->targetVector;
            ++points;
        }
    }
    EXPECT_GE(points, 3);
    // Each point is drawn about where the agent stood, within half the diameter on each axis.
    for (int i = 0; i < 50; ++i) {
        // The limit is per axis: a diameter of 16 gives 8 either way, so the area is a square and
        // a corner point about 11.3 m away is still valid.
        const Vector3 p = wander->FindDestinationWithinRadius(Vector3::zero);
        EXPECT_LE(std::abs(p.x), 8.0f);
        EXPECT_LE(std::abs(p.z), 8.0f);
    }
}

TEST(BehaviourNavTest, SkirmishPointsLieInTheBandAboutTheTarget) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    CombatAI::TargetScript& player = ai_test::PlayerRig(1, Vector3(0, 0, 0));
    BaseScript& agent = Walker({.position = Vector3(0, 0, -12),
                                .type = BaseScript::AIType::Skirmish,
                                .tune = [](BaseScript& a) { a.canCrossBehindTarget = false; }});
    world.RunFrames(2);
    auto* skirmish = dynamic_cast<CombatAI::Skirmish*>(agent.combatBehaviour.get());
    ASSERT_NE(skirmish, nullptr);
    // One call could land in the band by luck, so the bounds are checked on 40 points.
    for (int i = 0; i < 40; ++i) {
        const Vector3 p = skirmish->GetNewDestTarget(&player.transform());
        const float d = Flat(p, player.transform().position());
        // Points keep at least 7 m from the target and stay under 20 m. The small slack absorbs
        // float rounding at the inner edge.
        EXPECT_GE(d, 7.0f - 1e-3f);
        EXPECT_LT(d, 20.0f);
        // Not behind the target, seen from the agent.
        EXPECT_LE(p.z, player.transform().position().z + 1e-3f);
    }
    // Without a target there is no band to search, and the method answers with the fixed point (1,
    // 1, 1) instead of failing.
    EXPECT_EQ(skirmish->GetNewDestTarget(nullptr), Vector3(1, 1, 1));
}

TEST(BehaviourNavTest, ADodgeSideStepsWhenClearAndEndsAtOnceWhenBlocked) {
    // The blocking walls are 0.4 m thick and centred 1.2 m to either side, so their inner faces
    // are 1 m from the soldier, less than the 1.5 m a free dodge covers.
    for (const bool blocked : {false, true}) {
        TestWorld world;
        std::vector<std::pair<Vector3, Vector3>> walls;
        // Walls hugging both sides of the soldier.
        if (blocked)
            walls = {{Vector3(1.2f, 1.5f, 0), Vector3(0.4f, 3, 4)},
                     {Vector3(-1.2f, 1.5f, 0), Vector3(0.4f, 3, 4)}};
        LoadLevel(world, LevelSelectionNew::MULTIPLAYER, walls);
        BaseScript& agent = Walker({});
        world.RunFrames(2);
        const Vector3 start = agent.transform().position();
        ASSERT_NE(agent.SetOverrideBehaviour(BaseScript::AIBehaviour::Dodging, true), nullptr);
        world.RunFor(0.25);
        // A quarter of a second falls in the middle of a free side step. A blocked dodge must have
        // given up by then.
        EXPECT_EQ(agent.isDodging, !blocked);
        world.RunFor(1.5);
        EXPECT_FALSE(agent.isDodging);
        const auto* dodge = agent.GetComponent<CombatAI::Dodge>();
        // An ended dodge may stay on the object for reuse, so the test accepts either no component
        // or one that is not active.
        EXPECT_TRUE(!dodge || agent.ActiveBehaviour() != dodge) << "the dodge is no longer in charge";
        // This holds in both passes, so a dodge that gives up early must leave the agent's
        // acceleration as it was too.
        EXPECT_EQ(agent.navI->GetAcceleration(), 8.0f) << "acceleration restored";
        const float moved = Flat(agent.transform().position(), start);
        if (blocked) {
            EXPECT_LT(moved, 0.2f);
        } else {
            EXPECT_GT(moved, 1.5f);
        }
    }
}

// Soldiers dodge at every clear line in a fight: the ended dodge is set aside and the next one is the
// same component, renewed, stepping again and restoring the agent again.
TEST(BehaviourNavTest, ASecondDodgeRenewsTheFirstAndStepsAgain) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = Walker({});
    world.RunFrames(2);
    CombatAI::CustomAIBehaviour* first = agent.SetOverrideBehaviour(BaseScript::AIBehaviour::Dodging, true);
    ASSERT_NE(first, nullptr);
    // This matches the 0.25 s and 1.5 s of the test above, by which time the first dodge is over.
    world.RunFor(1.75);
    ASSERT_FALSE(agent.isDodging);
    // The start is taken again here so that the distance at the end measures the second step
    // alone.
    const Vector3 start = agent.transform().position();
    CombatAI::CustomAIBehaviour* second = agent.SetOverrideBehaviour(BaseScript::AIBehaviour::Dodging, true);
    EXPECT_EQ(second, first);
    std::vector<CombatAI::Dodge*> dodges;
    agent.gameObject().GetComponents(dodges);
    // Repeated dodges must not pile up components on the soldier.
    EXPECT_EQ(dodges.size(), 1u);
    world.RunFor(0.25);
    EXPECT_TRUE(agent.isDodging);
    world.RunFor(1.5);
    EXPECT_FALSE(agent.isDodging);
    EXPECT_EQ(agent.navI->GetAcceleration(), 8.0f);
    EXPECT_GT(Flat(agent.transform().position(), start), 1.5f);
}

TEST(BehaviourNavTest, ADisabledAgentReportsNoDistanceRefusesOrdersAndNeverArrives) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = Walker({});
    world.RunFrames(2);
    CombatAI::NavmeshInterface& nav = *agent.navI;
    EXPECT_TRUE(nav.SetDestination(Vector3(5, 0, 5)));
    // The distance is read a frame after the order, once navigation has had an update to work on
    // it.
    world.RunFrames(1);
    EXPECT_GT(nav.GetRemainingDistance(), 1.0f);
    nav.DisableAgent();
    // Zero is also what an agent standing on its goal would report, so callers can't take it for
    // arrival. ReachedDestination has to say no separately.
    EXPECT_EQ(nav.GetRemainingDistance(), 0.0f);
    EXPECT_FALSE(nav.SetDestination(Vector3(1, 0, 1)));
    EXPECT_FALSE(nav.ReachedDestination());
    // The vertices belong to the mesh and not to the agent, so they can still be read.
    EXPECT_FALSE(nav.GetNavmeshVertices().empty());
}

TEST(BehaviourNavTest, TheMeasuredVelocityKeepsItsValueWhilePaused) {
    TestWorld world;
    LoadLevel(world, LevelSelectionNew::MULTIPLAYER);
    BaseScript& agent = Walker({});
    world.RunFrames(2);
    agent.SetEnabled(false);  // the order below is the test's, not a behaviour's
    agent.navI->SetSpeed(3.0f);
    agent.navI->SetDestination(Vector3(15, 0, 0));
    // At 3 m/s two seconds cover about 6 of the 15 m, so the agent is still at full speed when the
    // velocity is sampled.
    world.RunFor(2.0);
    const Vector3 v = agent.navI->GetDesiredVelocity();
    EXPECT_NEAR(v.magnitude(), 3.0f, 0.3f);
    // A time scale of zero makes frames pass without game time, where a velocity worked out as
    // distance over time would break down. The old value must survive exactly.
    Time::timeScale = 0.0f;
    world.RunFrames(5);
    EXPECT_EQ(agent.navI->GetDesiredVelocity(), v);
    // The scale is static and outlives this agent, so it is put back. The check before it is an
    // EXPECT, which lets a failing run get here as well.
    Time::timeScale = 1.0f;
}

}  // namespace
