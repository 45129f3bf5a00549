/*
 * Tests the scripts that steer soldiers from outside: squad orders, target priority and a change
 * of team. For squads, a CommandCenter watches an area and asks a captain, who deals flanking and
 * suppressing behaviours out to his FormationFollowers and takes them back when the command ends.
 * The priority tests move or place agents around a watched object and read the value that comes
 * out. Most tests let the clock run, since the scripts do their checks at intervals, but some call
 * a method directly to get its result at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/behaviours/FlankBehaviour.h"
#include "ai/behaviours/SuppressBehaviour.h"
#include "ai/core/BaseScript.h"
#include "ai/senses/TargetScript.h"
#include "ai/spawners/AdjustPriorityScript.h"
#include "ai/spawners/CaptainScript.h"
#include "ai/spawners/CommandCenter.h"
#include "ai/spawners/FlankingRoute.h"
#include "ai/spawners/FormationFollower.h"
#include "ai/spawners/SquadMemberSetter.h"
#include "ai/spawners/TeamChanger.h"
#include "menu/LevelSelectionNew.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace CombatAI;

// The marker belongs to the scene, so the reference holds only as long as the test's world.
Transform& Point(const Vector3& at) {
    GameObject& marker = GameObject::Create("Point");
    marker.transform().SetPosition(at);
    return marker.transform();
}

// A team-match level: a captain and his squad (team 2) near the attackers' start.
struct SquadLevel {
    TestWorld world;
    CaptainScript* captain = nullptr;
    std::vector<FormationFollower*> members;

    // The order matters: floor and controller come before the soldiers, and the captain and all
    // members exist before the setter joins them into a squad.
    explicit SquadLevel(int squadSize) {
        ai_test::Floor();
        ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
        TargetScript& lead = ai_test::Soldier(
            {.name = "Captain", .team = 2, .enemies = {1}, .allies = {2}, .position = Vector3(0, 0, 40)});
        captain = &lead.gameObject().AddComponent<CaptainScript>();
        for (int i = 0; i < squadSize; ++i) {
            TargetScript& s = ai_test::Soldier({.name = "Member",
                                                .team = 2,
                                                .enemies = {1},
                                                .allies = {2},
                                                .position = Vector3(2.0f * float(i + 1), 0, 40)});
            members.push_back(&s.gameObject().AddComponent<FormationFollower>());
        }
        auto& setter = GameObject::Create("Squad").AddComponent<SquadMemberSetter>();
        setter.captain = captain;
        for (FormationFollower* m : members)
            setter.squadMembers.emplace_back(m);
        // The setter's fields are filled only after AddComponent, so Awake is called by hand to
        // give the captain the finished squad at once.
        setter.Awake();
    }
};

TEST(SquadTest, TheCaptainHandsOutFlankingThenSuppressingOrdersInTurn) {
    SquadLevel level(4);
    ASSERT_EQ(level.captain->squadMembers.size(), 4u) << "the setter gives the captain his squad";
    FlankingRoute& route = GameObject::Create("Route").AddComponent<FlankingRoute>();
    route.route = {&Point(Vector3(10, 0, 20)), &Point(Vector3(10, 0, 5))};
    std::vector<Ref<FlankingRoute>> routes{&route};
    std::vector<Ref<Transform>> holds{&Point(Vector3(-5, 0, 25)), &Point(Vector3(5, 0, 25))};
    // The orders alternate by position in the squad: members 0 and 2 flank, 1 and 3 suppress. The
    // single route serves both flankers, while the holding points are given out in order, holds[0]
    // to member 1 and holds[1] to member 3.
    level.captain->DistributeOrders(routes, holds);

    const auto& m = level.members;
    ASSERT_TRUE(m[0]->flankBehave);
    EXPECT_EQ(m[0]->flankBehave->flankPositions.size(), 2u);
    ASSERT_TRUE(m[1]->suppressBehave);
    EXPECT_EQ(m[1]->suppressBehave->suppressPos.get(), holds[0].get());
    EXPECT_TRUE(m[2]->flankBehave);
    ASSERT_TRUE(m[3]->suppressBehave);
    EXPECT_EQ(m[3]->suppressBehave->suppressPos.get(), holds[1].get());
    // The behaviour must also be set as the agent's tacticalBehaviour; the follower's own
    // reference alone would not show that the agent has it.
    EXPECT_EQ(m[1]->baseScript->tacticalBehaviour.get(), m[1]->suppressBehave.get());

    level.captain->EndOrders();
    // One frame is run before the check so that the removal of the behaviours can complete.
    level.world.RunFrames(1);
    for (FormationFollower* member : m) {
        EXPECT_FALSE(member->flankBehave);
        EXPECT_FALSE(member->suppressBehave);
    }
    EXPECT_TRUE(FindObjectsOfType<FlankBehaviour>().empty()) << "ended orders remove their behaviours";
}

TEST(SquadTest, WithoutSuppressingPositionsEveryoneFlanks) {
    SquadLevel level(3);
    FlankingRoute& route = GameObject::Create("Route").AddComponent<FlankingRoute>();
    // The route has no points, which is enough here because only the presence of a flanking
    // behaviour is checked. With no holding points, no member is left without an order.
    level.captain->DistributeOrders({&route}, {});
    for (FormationFollower* member : level.members)
        EXPECT_TRUE(member->flankBehave);
}

TEST(SquadTest, ACommandLastsWhileEnemiesStayInTheArea) {
    SquadLevel level(2);
    auto& center = GameObject::Create("Command").AddComponent<CommandCenter>();
    center.attackingStartingPos = &Point(Vector3(0, 0, 40));
    center.defendingStartingPos = &Point(Vector3(0, 0, 0));
    // Team 1 is the one whose presence starts a command, and team 2 supplies the captain who
    // carries it out.
    center.targetTeams = {1};
    center.commandTeams = {2};
    FlankingRoute& route = GameObject::Create("Route").AddComponent<FlankingRoute>();
    route.route = {&Point(Vector3(15, 0, 30)), &Point(Vector3(15, 0, 10))};
    center.flankingRoutes = {&route};
    center.suppressingPositions = {&Point(Vector3(0, 0, 20))};

    // The intruder starts 60 m beyond the defenders' start, outside the area. The first wait thus
    // shows that a captain and his squad alone do not set off a command.
    TargetScript& intruder = ai_test::Soldier(
        {.name = "Intruder", .team = 1, .enemies = {2}, .allies = {1}, .position = Vector3(0, 0, -60)});
    level.world.RunFor(2.5);
    EXPECT_FALSE(center.currentlyCommanding) << "nobody in the area yet";

    // The intruder is placed straight inside the area, near the defenders' start. The center looks
    // again within the next 1.5 s and asks the captain.
    intruder.transform().SetPosition(Vector3(0, 1, -5));
    level.world.RunFor(1.5);
    ASSERT_TRUE(center.currentlyCommanding);
    EXPECT_EQ(center.currentCaptain.get(), level.captain);
    EXPECT_TRUE(level.members[0]->flankBehave);
    EXPECT_TRUE(level.members[1]->suppressBehave);

    // Once the intruder is out of the area, the next look ends the command and both members lose
    // their orders.
    intruder.transform().SetPosition(Vector3(0, 1, -60));
    level.world.RunFor(1.5);
    EXPECT_FALSE(center.currentlyCommanding);
    EXPECT_FALSE(level.members[0]->flankBehave);
    EXPECT_FALSE(level.members[1]->suppressBehave);
}

TEST(SquadTest, ACaptainBusyStaggeringRefusesTheCommand) {
    SquadLevel level(1);
    // The flag sits on the captain's own agent. He reports his refusal through the returned false.
    level.captain->baseScript->isStaggered = true;
    auto& center = GameObject::Create("Command").AddComponent<CommandCenter>();
    EXPECT_FALSE(level.captain->AskForCaptain(center, {}, {}));
}

TEST(PriorityTest, AnObjectWithNoWatchedAgentNearIsHiddenAndOneNearMakesItATarget) {
    TestWorld world;
    ai_test::Floor();
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& post = ai_test::Soldier(
        {.name = "Radio", .team = 1, .enemies = {2}, .allies = {1}, .position = Vector3(0, 0, 0)});
    auto& priority = post.gameObject().AddComponent<AdjustPriorityScript>();
    priority.teamNumbersToLookFor = {2};
    TargetScript& guard = ai_test::Soldier(
        {.name = "Guard", .team = 2, .enemies = {1}, .allies = {2}, .position = Vector3(30, 0, 0)});
    // At 30 m the guard is out of range and the priority drops to -1. At 3 m he counts, and it
    // returns to 1 within the next 2.1 s.
    world.RunFor(2.5);
    EXPECT_FLOAT_EQ(post.targetPriority, -1.0f);

    guard.transform().SetPosition(Vector3(3, 1, 0));
    world.RunFor(2.1);
    EXPECT_FLOAT_EQ(post.targetPriority, 1.0f);
}

TEST(PriorityTest, AnEmptyWatchListWatchesTheObjectsOwnTeamAndTheRadiusIsSquared) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& post = ai_test::Soldier({.name = "Radio", .team = 1, .enemies = {2}, .allies = {1}});
    auto& priority = post.gameObject().AddComponent<AdjustPriorityScript>();
    // Read straight after AddComponent with no frame run, so the list is already filled with the
    // object's own team by then.
    EXPECT_EQ(priority.teamNumbersToLookFor, (std::vector<int>{1}));
    ai_test::Soldier(
        {.name = "Friend", .team = 1, .enemies = {2}, .allies = {1}, .position = Vector3(4.5f, 0, 0)});
    post.targetPriority = -1.0f;  // hidden, as its first count leaves it: it does not count itself
    // Called directly, so the result does not depend on when the next timed count falls.
    priority.Recount();
    EXPECT_FLOAT_EQ(priority.newPriority, 1.0f) << "4.5 m is within 5 m";
    // The radius is given in metres but compared as a square: 4.5² = 20.25 lies within 5² = 25 but
    // beyond 4² = 16, so the friend no longer counts.
    priority.SetRadiusToIncrease(4.0f);
    post.targetPriority = -1.0f;
    priority.Recount();
    EXPECT_FLOAT_EQ(priority.newPriority, -1.0f);
}

TEST(TeamChangerTest, MovesTheTargetToItsNewTeamOnceAfterTheWait) {
    TestWorld world;
    ai_test::Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& turncoat = ai_test::Soldier({.name = "Turncoat", .team = 1, .enemies = {2}, .allies = {1}});
    auto& changer = turncoat.gameObject().AddComponent<TeamChanger>();
    changer.targetScriptToChange = &turncoat;
    // The change falls between 4.9 s and 5.1 s. The script then switches itself off, which keeps
    // it from happening again.
    world.RunFor(4.9);
    EXPECT_EQ(turncoat.myTeamID, 1);
    world.RunFor(0.2);
    EXPECT_EQ(turncoat.myTeamID, 10);
    EXPECT_FALSE(changer.enabled());
}

}  // namespace
