/*
 * Checks point sampling, path finding and route planning on one fixed yard, built straight from
 * sources without a scene. Each test builds its own mesh, with or without the link to the
 * platform, and asks a NavMeshQuery about it. Return values and path status are checked
 * separately, because a path that stops short of its target still counts as a successful call.
 * Expected positions allow for the agent margin of about 0.5 m, which moves the yard's usable edge
 * from 8 to 7.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/NavMeshQuery.h"
#include "tests/platform/navigation/NavTestScene.h"

namespace {

// A 16 x 16 m yard split at z = 0 by a wall with a doorway from x = 1 to x = 3, a box obstacle in the
// south half, and a platform to the east beyond a 2 m gap (x 10 .. 14, z -3 .. 3), reached by a one-way link.
class NavMeshQueryTest : public ::testing::Test {
protected:
    // The wall boxes use the default area, yet still block the ground they stand on. Leaving the
    // link out keeps the platform an island, which the partial path test depends on.
    static std::shared_ptr<const NavMeshData> Yard(bool withLink) {
        std::vector<NavMeshBuildSource> sources{
            NavMeshBuildSource::Box({0, -0.25f, 0}, {16, 0.5f, 16}),
            NavMeshBuildSource::Box({-3.5f, 1.5f, 0}, {9, 3, 0.5f}),  // wall, x -8 .. 1
            NavMeshBuildSource::Box({5.5f, 1.5f, 0}, {5, 3, 0.5f}),   // wall, x 3 .. 8
            NavMeshBuildSource::Box({-2, 0.5f, -4}, {3, 1, 3}, {}, NavMeshArea::NotWalkable),
            NavMeshBuildSource::Box({12, -0.25f, 0}, {4, 0.5f, 6}),  // platform, x 10 .. 14
        };
        std::vector<NavMeshBuildLink> links;
        // The ends sit just inside the usable ground on either side of the gap, which stops near x
        // = 7.5 in the yard and starts near 10.5 on the platform. The final false makes the link
        // one-way.
        if (withLink) links.push_back({{7.4f, 0, 2}, {10.6f, 0, 2}, false});
        return NavMesh::Build(sources, links, {});
    }
};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestGroundWithinTheDistance) {
    NavMeshQuery query(Yard(false));
    struct Case {
        Vector3 point;
        float maxDistance;
        bool hit;
        Vector3 expected;
    } cases[] = {
        {{-5, 1, 5}, 2.0f, true, {-5, 0, 5}},      // above open ground
        {{-5, 1, 5}, 0.5f, false, {}},             // too far above
        {{0, 0, 8.2f}, 1.0f, true, {0, 0, 7.5f}},  // beyond the yard's edge, snapped back to it
        {{0, 0, 30}, 5.0f, false, {}},             // far outside
    };
    for (const Case& c : cases) {
        // A new hit for each case keeps values of an earlier case from leaking into the checks.
        NavMeshHit hit;
        EXPECT_EQ(query.SamplePosition(c.point, hit, c.maxDistance), c.hit) << c.point.x << "," << c.point.z;
        EXPECT_EQ(hit.hit, c.hit);
        if (c.hit) {
            // Height is left out here because it follows the mesh surface, while the distance
            // checked next is the full one in three dimensions.
            EXPECT_NEAR(navtest::Flat(hit.position, c.expected), 0.0f, 0.2f);
            EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-4f);
        } else {
            // A miss leaves an infinite distance. The third case does hit: from z = 8.2 the edge
            // at 7.5 is 0.7 away, within its reach of 1.
            EXPECT_TRUE(std::isinf(hit.distance));
        }
    }
}

TEST_F(NavMeshQueryTest, PathGoesRoundTheObstacleAndThroughTheDoorway) {
    NavMeshQuery query(Yard(false));
    NavMeshPath path;
    // The straight line between these points runs through both the box and the western wall, so a
    // correct path has to bend.
    const Vector3 from{-2, 0, -7}, to{-2, 0, 6};
    ASSERT_TRUE(query.CalculatePath(from, to, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
    auto corners = path.corners();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(navtest::Flat(corners.front(), from), 0.0f, 0.01f);
    EXPECT_NEAR(navtest::Flat(corners.back(), to), 0.0f, 0.01f);
    // Every segment that crosses the wall line does so inside the doorway, clear of its posts.
    int crossings = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vector3 a = corners[i - 1], b = corners[i];
        // Segments with both ends on one side are skipped. Those left have different z values, so
        // the division below cannot be by zero.
        if ((a.z < 0) == (b.z < 0)) continue;
        ++crossings;
        // Finds x where the segment meets z = 0. From (0, -1) to (4, 1) this is 0 + 4 * 1 / 2 = 2,
        // the middle of the doorway.
        const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        EXPECT_GT(x, 1.0f + 0.4f);
        EXPECT_LT(x, 3.0f - 0.4f);
    }
    EXPECT_EQ(crossings, 1);
    // No segment passes through the obstacle (x -3.5 .. -0.5, z -5.5 .. -2.5).
    const Bounds obstacle({-2, 0, -4}, {3, 4, 3});
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.05f)
            EXPECT_FALSE(
                obstacle.Contains(Vector3::Lerp(corners[i - 1], corners[i], t) + Vector3(0, 0.5f, 0)));
    // The straight distance is 13 m, so the detour has to exceed 14.
    EXPECT_GT(path.Length(), Vector3::Distance(from, to) + 1.0f);
}

TEST_F(NavMeshQueryTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    NavMeshQuery query(Yard(false));
    NavMeshPath path;
    ASSERT_TRUE(query.CalculatePath({0, 0, 5}, {12, 0, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Partial);
    EXPECT_NEAR(path.corners().back().x, 7.5f, 0.3f) << "the yard's east edge";
}

TEST_F(NavMeshQueryTest, OffMeshEndsGiveNoPath) {
    NavMeshQuery query(Yard(false));
    NavMeshPath path;
    // Fills the path first, so the failing call that follows also proves that old corners are
    // cleared.
    ASSERT_TRUE(query.CalculatePath({0, 0, 5}, {0, 0, 6}, path));
    EXPECT_FALSE(query.CalculatePath({0, 0, 5}, {0, 0, 40}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners().empty());
}

TEST_F(NavMeshQueryTest, OneWayLinkJoinsThePlatformInItsDirectionOnly) {
    NavMeshQuery query(Yard(true));
    NavMeshPath path;
    ASSERT_TRUE(query.CalculatePath({0, 0, 5}, {12, 0, 2}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
    bool crossed = false;
    auto corners = path.corners();
    // Looks for two neighbouring corners near the link's start and end. The 0.6 m slack allows for
    // the ends being snapped to the mesh.
    for (std::size_t i = 1; i < corners.size(); ++i)
        crossed |= navtest::Flat(corners[i - 1], {7.4f, 0, 2}) < 0.6f &&
                   navtest::Flat(corners[i], {10.6f, 0, 2}) < 0.6f;
    EXPECT_TRUE(crossed) << "the path jumps from the link's start to its end";
    ASSERT_TRUE(query.CalculatePath({12, 0, 2}, {0, 0, 5}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Partial) << "no way back";
}

TEST_F(NavMeshQueryTest, RoutesStopAtTheFirstLink) {
    NavMeshQuery query(Yard(true));
    NavRoute route;
    // Routes are planned between points already placed on the mesh, so both ends are resolved
    // first.
    const NavPoint from = query.Nearest({0, 0, 5}), to = query.Nearest({12, 0, 2});
    ASSERT_TRUE(query.PlanRoute(from, to, route));
    EXPECT_TRUE(route.viaLink);
    EXPECT_NEAR(navtest::Flat(route.legEnd.position, {7.4f, 0, 2}), 0.0f, 0.6f);
    // The rest is what remains after the first leg: the jump of about 3.2 m and the 1.4 m from the
    // landing point to the target, some 4.6 m together.
    EXPECT_NEAR(route.restLength,
                Vector3::Distance(route.linkStart.position, route.linkEnd.position) +
                    Vector3::Distance(route.linkEnd.position, to.position),
                0.05f);
}

}  // namespace
