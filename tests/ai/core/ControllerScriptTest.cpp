/*
 * Checks the controller's shared registry of targets, cover spots, sounds and parkour links.
 * Outside Assault, soldiers and the player register as they are created and receive a growing
 * identifier, and the controller then rebuilds the enemy lists that their TargetScripts hold. The
 * controller therefore has to exist before any soldier, while cover nodes have to exist before the
 * controller, which collects them on waking. In Assault most of this work is switched off, and one
 * test pins down what remains.
 */
#include "ai/core/ControllerScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/cover/CoverNodeScript.h"
#include "ai/navigation/TacticalNavLink.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace ai_test;
using CombatAI::ControllerScript;
using CombatAI::Target;
using CombatAI::TargetScript;

// Keeps the order of the list, so comparing the result checks registry order as well as
// membership.
std::vector<int> IdsOf(const std::vector<Target>& targets) {
    std::vector<int> ids;
    for (const Target& t : targets)
        ids.push_back(t.uniqueIdentifier);
    return ids;
}

// A bare transform, for registering a target that has no soldier behind it.
Transform& Marker(const Vector3& at) {
    GameObject& marker = GameObject::Create("Marker");
    marker.transform().SetPosition(at);
    return marker.transform();
}

// The crate carries the same component but not the "Cover" tag, so it must be left out. Both
// objects are made first because the controller gathers its nodes while waking.
TEST(ControllerScriptTest, WakeTakesTheSceneAndItsCoverNodes) {
    TestWorld world;
    GameObject& cover = GameObject::Create("Cover A");
    cover.tag = "Cover";
    cover.AddComponent<CombatAI::CoverNodeScript>();
    GameObject::Create("Crate").AddComponent<CombatAI::CoverNodeScript>();
    ControllerScript& controller = Controller(LevelSelectionNew::ASSAULT);

    EXPECT_EQ(ControllerScript::currentController, &controller);
    EXPECT_TRUE(ControllerScript::isSimpleAI);
    EXPECT_EQ(controller.gameObject().tag, "AI Controller");
    ASSERT_EQ(controller.GetCovers().size(), 1u);
    EXPECT_EQ(controller.GetCovers()[0], cover.GetComponent<CombatAI::CoverNodeScript>());
    // Three metres, squared: 3 * 3 = 9.
    EXPECT_FLOAT_EQ(controller.minDistForDynamicCoverSimilarity, 9.0f);
}

// Enemies are matched by team number. B lists team 1 as its enemy and so gets both A (1) and the
// player (4), who joined that team last.
TEST(ControllerScriptTest, TwoTeamsAndThePlayerGetGrowingIdentifiersAndTheirEnemies) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& a = Soldier({.name = "A", .team = 1, .enemies = {2}, .position = Vector3(0, 0, 0)});
    TargetScript& b = Soldier({.name = "B", .team = 2, .enemies = {1}, .position = Vector3(5, 0, 0)});
    TargetScript& c = Soldier({.name = "C", .team = 2, .enemies = {1}, .position = Vector3(10, 0, 0)});
    TargetScript& player = PlayerRig(1, Vector3(-5, 0, 0));

    EXPECT_EQ(a.myUniqueID, 1);
    EXPECT_EQ(b.myUniqueID, 2);
    EXPECT_EQ(c.myUniqueID, 3);
    EXPECT_EQ(player.myUniqueID, 4);  // the rig registers; its camera does not
    EXPECT_EQ(ControllerScript::currentController->GetCurrentTargets().size(), 4u);
    EXPECT_EQ(IdsOf(a.enemyTargets), (std::vector<int>{2, 3}));
    EXPECT_EQ(IdsOf(b.enemyTargets), (std::vector<int>{1, 4}));

    // After C is destroyed and a frame has passed, A's list has lost 3 without any explicit
    // rebuild by the test.
    Object::Destroy(c.gameObject());
    world.RunFrames(1);
    EXPECT_EQ(IdsOf(a.enemyTargets), (std::vector<int>{2}));
    TargetScript& d = Soldier({.name = "D", .team = 2, .enemies = {1}, .position = Vector3(15, 0, 0)});
    EXPECT_EQ(d.myUniqueID, 5);  // a removed target's identifier is never given again
    EXPECT_EQ(IdsOf(a.enemyTargets), (std::vector<int>{2, 5}));
}

// No one names an enemy team here, yet all are listed. A's list even contains its own identifier,
// 1, so code that walks enemyTargets in these modes has to expect the agent itself.
TEST(ControllerScriptTest, InFreeForAllAndBattleRoyaleEveryoneIsEveryonesEnemy) {
    for (int mode : {LevelSelectionNew::FREEFORALL, LevelSelectionNew::BR}) {
        TestWorld world;
        Floor();
        Controller(mode);
        TargetScript& a = Soldier({.name = "A", .team = 1, .enemies = {}, .position = Vector3(0, 0, 0)});
        Soldier({.name = "B", .team = 2, .enemies = {}, .position = Vector3(30, 0, 0)});
        PlayerRig(7, Vector3(-30, 0, 0));
        EXPECT_EQ(IdsOf(a.enemyTargets), (std::vector<int>{1, 2, 3})) << "mode " << mode;
    }
}

TEST(ControllerScriptTest, NegativePriorityHidesATargetFromTeamQueries) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& hidden =
        Soldier({.name = "Hidden", .team = 2, .enemies = {1}, .position = Vector3(3, 0, 0)});
    // The priority is changed after the soldier has registered, and the queries below must still
    // respect it.
    hidden.targetPriority = -1.0f;
    Soldier({.name = "Shown", .team = 2, .enemies = {1}, .position = Vector3(20, 0, 0)});
    ControllerScript& controller = *ControllerScript::currentController;
    const std::vector<int> team2{2};

    std::vector<Target> found;
    controller.GetCurrentTargetsWithIDs(team2, found);
    EXPECT_EQ(IdsOf(found), (std::vector<int>{2}));
    // Within 10 m only the hidden soldier stands, at 3 m, so the answer is no; a radius of 25 also
    // reaches the shown one at 20 m.
    EXPECT_FALSE(controller.TargetOnTeamsInRadius(team2, 10.0f, Vector3::zero));
    EXPECT_TRUE(controller.TargetOnTeamsInRadius(team2, 25.0f, Vector3::zero));
    std::vector<Ref<Transform>> near;
    controller.GetCurrentAIsWithinRadius(team2, 25.0f, Vector3::zero, near);
    EXPECT_EQ(near.size(), 1u);
    // The vector still holds the previous result, so this also shows that the query empties it
    // when no one matches.
    controller.GetCurrentAIsWithinRadius(std::vector<int>{1}, 25.0f, Vector3::zero, near);
    EXPECT_TRUE(near.empty());
}

// The lower bound is about 1.41 m, and the upper one is passed in already squared.
TEST(ControllerScriptTest, ClosestTargetLiesBeyondTheSquareRootOfTwoAndWithinTheSquaredLimit) {
    struct Case {
        std::vector<float> distances;  // of the targets from the eye, in registry order
        float squaredLimit;
        int expected;  // identifier, 0 for none
    };
    const Case cases[] = {
        {{5, 3, 8}, 100, 2},     // the nearest
        {{1.4f, 3, 8}, 100, 2},  // too near to count (1.96 is not above 2)
        {{1.5f, 3, 8}, 100, 1},  // 2.25 is
        {{12, 11}, 100, 0},      // every one beyond the limit
        {{3.5f, 3}, 10, 2},      // the limit is squared: 12.25 is over it, 9 is in
        {{6, 3, 3}, 100, 2},     // a tie goes to the first in registry order
        {{}, 100, 0},
    };
    for (const Case& c : cases) {
        TestWorld world;
        ControllerScript& controller = Controller(LevelSelectionNew::MULTIPLAYER);
        for (float d : c.distances)
            controller.AddTarget(2, Marker(Vector3(d, 0, 0)), nullptr);
        const auto closest = controller.GetClosestTarget(Vector3::zero, c.squaredLimit);
        EXPECT_EQ(closest ? closest->uniqueIdentifier : 0, c.expected) << "case expecting " << c.expected;
    }
}

// Adding a target by hand still works in this mode, but removing it does not: the list keeps its
// one entry after RemoveTargetFromTargetList.
TEST(ControllerScriptTest, InAssaultTheRegistryStaysIdle) {
    TestWorld world;
    Floor();
    ControllerScript& controller = Controller(LevelSelectionNew::ASSAULT);
    TargetScript& soldier = Soldier({.name = "A", .team = 2, .enemies = {1}, .position = Vector3(0, 0, 0)});
    EXPECT_EQ(soldier.myUniqueID, 0);  // Assault soldiers never register
    EXPECT_TRUE(controller.GetCurrentTargets().empty());

    const int id = controller.AddTarget(1, Marker(Vector3(2, 0, 0)), soldier);
    controller.RemoveTargetFromTargetList(id);
    EXPECT_EQ(controller.GetCurrentTargets().size(), 1u);
    EXPECT_TRUE(soldier.enemyTargets.empty());  // no enemy-list rebuilds either
    // The sound is placed away from the origin because lastHeardNoisePos starts at zero; had the
    // soldier heard it, the position would have changed.
    controller.CreateSound(Vector3(2, 0, 0), 100.0f);
    world.RunFor(0.5);
    EXPECT_EQ(Agent(soldier).lastHeardNoisePos, Vector3::zero);
    controller.AddACoverSpot(Vector3(1, 0, 0));
    // Asking about the very spot just added still gives false, so no spot counts as taken in
    // Assault.
    EXPECT_FALSE(controller.isDynamicCoverSpotCurrentlyUsed(Vector3(1, 0, 0)));
}

// The gaps are compared squared: 2.9 gives 8.41, under 9, and 3.1 gives 9.61, over it.
TEST(ControllerScriptTest, DynamicCoverSpotsAreTheSameWithinThreeMetres) {
    TestWorld world;
    ControllerScript& controller = Controller(LevelSelectionNew::MULTIPLAYER);
    controller.AddACoverSpot(Vector3(10, 0, 0));
    EXPECT_TRUE(controller.isDynamicCoverSpotCurrentlyUsed(Vector3(12.9f, 0, 0)));
    EXPECT_FALSE(controller.isDynamicCoverSpotCurrentlyUsed(Vector3(13.1f, 0, 0)));
    controller.RemoveACoverSpot(Vector3(10, 0, 0));
    EXPECT_FALSE(controller.isDynamicCoverSpotCurrentlyUsed(Vector3(10, 0, 0)));
}

// SetNewTeam must update the soldier's own team and its registry entry, then rebuild the lists, so
// A loses its only enemy at once.
TEST(ControllerScriptTest, ANewTeamChangesWhoIsAnEnemy) {
    TestWorld world;
    Floor();
    Controller(LevelSelectionNew::MULTIPLAYER);
    TargetScript& a = Soldier({.name = "A", .team = 1, .enemies = {2}, .position = Vector3(0, 0, 0)});
    TargetScript& b = Soldier({.name = "B", .team = 2, .enemies = {1}, .position = Vector3(0, 0, 60)});
    ASSERT_EQ(IdsOf(a.enemyTargets), (std::vector<int>{2}));

    b.SetNewTeam(1);
    EXPECT_EQ(b.myTeamID, 1);
    EXPECT_EQ(ControllerScript::currentController->GetCurrentTargets()[1].teamID, 1);
    EXPECT_TRUE(a.enemyTargets.empty());

    // The three-argument form leaves the lists for a later rebuild.
    ControllerScript::currentController->ChangeAgentsTeam(b.myUniqueID, 2, false);
    EXPECT_TRUE(a.enemyTargets.empty());
    ControllerScript::currentController->UpdateAllEnemiesEnemyLists();
    EXPECT_EQ(IdsOf(a.enemyTargets), (std::vector<int>{2}));
}

// Both objects stay where they were created and only the links' position field differs, so the
// search must read that field. The nearer link is added second and lies on the negative side,
// which rules out taking the first one or comparing signed coordinates.
TEST(ControllerScriptTest, ClosestParkourLinkByStoredPosition) {
    TestWorld world;
    ControllerScript& controller = Controller(LevelSelectionNew::MULTIPLAYER);
    Ref<CombatAI::TacticalNavLink> found;
    // With no links registered the search reports failure through its return value, so callers
    // must test it before using the result.
    EXPECT_FALSE(controller.GetClosestParkourLink(Vector3::zero, found));
    auto& far = GameObject::Create("Far").AddComponent<CombatAI::TacticalNavLink>();
    far.position = Vector3(20, 0, 0);
    auto& near = GameObject::Create("Near").AddComponent<CombatAI::TacticalNavLink>();
    near.position = Vector3(-4, 0, 0);
    controller.AddParkourLink(far);
    controller.AddParkourLink(near);
    EXPECT_TRUE(controller.GetClosestParkourLink(Vector3::zero, found));
    EXPECT_EQ(found, &near);
}

}  // namespace
