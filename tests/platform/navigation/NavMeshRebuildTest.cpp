/*
 * Checks what happens when a loaded level changes its active geometry and asks for a new mesh.
 * Each layout test loads a corridor with a yard on both sides, switches the south one off and
 * calls NavMesh::Rebuild, then looks at reachability, at a walking agent, or at which mesh object
 * is active. Switching a root off is always followed by an explicit Rebuild. Meshes are compared
 * by identity to tell a reused one from a new one.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavMesh.h"
#include "tests/platform/navigation/NavTestScene.h"

using namespace navtest;

namespace {

// A corridor along x (z -2 .. 2) with two layouts the level chooses between after load: a yard to the
// north and a yard to the south, each under its own root.
class NavMeshRebuildTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* north = nullptr;
    GameObject* south = nullptr;
    NavMeshAgent* soldier = nullptr;

    // The builder sets the three pointers anew on each load, so after a second call they refer to
    // the new scene's objects and any copies of the old ones must not be used.
    void LoadBothLayouts() {
        Load(world, [&] {
            Level("layouts.level");
            Floor(-8, 8, -2, 2);
            north = &Layout("North", Floor(-2, 2, 2, 10));
            south = &Layout("South", Floor(-2, 2, -10, -2));
            soldier = &Agent("Soldier", {-6, 0, 0});
        });
    }

    // Putting the floor under a root of its own lets a test remove a whole layout by switching off
    // one object.
    static GameObject& Layout(const std::string& name, GameObject& floor) {
        GameObject& root = GameObject::Create(name);
        floor.transform().SetParent(&root.transform());
        return root;
    }

    static bool Reachable(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        // A successful call is not enough, since a partial path also returns true.
        return NavMesh::CalculatePath(from, to, path) && path.status() == NavMeshPathStatus::Complete;
    }
};

TEST_F(NavMeshRebuildTest, RemovedLayoutIsUnreachableWhileAnAgentOnTheKeptOneReachesItsGoal) {
    LoadBothLayouts();
    const Vector3 northGoal{0, 0, 8}, southGoal{0, 0, -8};
    ASSERT_TRUE(Reachable({-6, 0, 0}, southGoal)) << "at load the mesh holds every active layout";

    south->SetActive(false);
    ASSERT_TRUE(NavMesh::Rebuild());

    NavMeshHit hit;
    // The nearest ground left is the corridor's edge, about 6 m from the goal, so a hit within 1 m
    // could only come from the removed yard.
    EXPECT_FALSE(NavMesh::SamplePosition(southGoal, hit, 1.0f));
    EXPECT_FALSE(Reachable({-6, 0, 0}, southGoal));
    ASSERT_TRUE(soldier->SetDestination(northGoal));
    // The limit of 20 seconds makes a stuck agent fail the test instead of running forever.
    ASSERT_TRUE(world.RunUntil([&] { return soldier->remainingDistance() == 0.0f; }, 20.0));
    EXPECT_LT(Flat(soldier->transform().position(), northGoal), 0.05f);
}

TEST_F(NavMeshRebuildTest, AgentWalkingDuringTheRebuildGoesOnToItsDestination) {
    LoadBothLayouts();
    const Vector3 goal{0, 0, 8};
    ASSERT_TRUE(soldier->SetDestination(goal));
    // Half a second of walking puts the agent between its start and its goal when the mesh is
    // replaced.
    world.RunFor(0.5);
    const Vector3 before = soldier->transform().position();
    south->SetActive(false);
    ASSERT_TRUE(NavMesh::Rebuild());
    EXPECT_LT(Flat(soldier->transform().position(), before), 0.1f) << "placed where it stood";
    // SetDestination is not called again, so arriving shows that the destination outlived the
    // swap.
    ASSERT_TRUE(world.RunUntil([&] { return soldier->remainingDistance() == 0.0f; }, 20.0));
    EXPECT_LT(Flat(soldier->transform().position(), goal), 0.05f);
}

TEST_F(NavMeshRebuildTest, EachLayoutIsBuiltOnceAcrossRebuildsAndLoads) {
    LoadBothLayouts();
    auto both = NavMesh::ActiveMesh();
    south->SetActive(false);
    ASSERT_TRUE(NavMesh::Rebuild());
    auto northOnly = NavMesh::ActiveMesh();
    EXPECT_NE(northOnly, both);
    // Nothing changed since the last rebuild, so this succeeds while the same mesh stays active.
    ASSERT_TRUE(NavMesh::Rebuild());
    EXPECT_EQ(NavMesh::ActiveMesh(), northOnly) << "same geometry: no second build";

    // Loading the scene anew brings the south yard back, so the geometry matches that of the first
    // load although the objects are new.
    LoadBothLayouts();
    EXPECT_EQ(NavMesh::ActiveMesh(), both) << "the load-time mesh is still cached beside the layout's";
    south->SetActive(false);
    ASSERT_TRUE(NavMesh::Rebuild());
    EXPECT_EQ(NavMesh::ActiveMesh(), northOnly);
}

TEST_F(NavMeshRebuildTest, WithoutALevelMarkerNothingIsBuiltAndTheMeshStays) {
    Load(world, [] { Floor(-5, 5, -5, 5); });
    // Rebuild reports false when the scene has no level marker, even though it has a floor.
    EXPECT_FALSE(NavMesh::Rebuild());
    EXPECT_FALSE(NavMesh::ActiveMesh());
}

TEST_F(NavMeshRebuildTest, TriangulationIsMadeOnceAndFollowsTheActiveMesh) {
    LoadBothLayouts();
    const NavMeshTriangulation& atLoad = NavMesh::CalculateTriangulation();
    EXPECT_EQ(&atLoad, &NavMesh::CalculateTriangulation()) << "kept, not copied";
    // The count is taken as a number before the rebuild, so the last check does not read through
    // the old reference.
    const std::size_t triangles = atLoad.indices.size();
    south->SetActive(false);
    ASSERT_TRUE(NavMesh::Rebuild());
    EXPECT_LT(NavMesh::CalculateTriangulation().indices.size(), triangles);
}

}  // namespace
