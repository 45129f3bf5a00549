/*
 * Checks how box and triangle sources become a navigation mesh, first through direct calls to
 * NavMesh::Build and then through whole scene loads. The direct tests build from hand-made sources
 * and read the result by triangulation, tile and polygon counts, or a NavMeshQuery. The level
 * tests register a scene builder, boot it in a TestWorld and look at the active mesh, so the scene
 * must be loaded before anything is asked of the mesh. Most checks rest on ground ending one agent
 * radius short of an edge or obstacle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshQuery.h"
#include "tests/platform/navigation/NavTestScene.h"

using namespace navtest;

namespace {

// Sums half the cross product's length per index triple, which gives the true area even for sloped
// triangles. Writing the bound as i + 2 < size keeps an empty index list from wrapping the
// unsigned arithmetic.
float TriangulatedArea(const NavMeshTriangulation& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.vertices[mesh.indices[i]];
        const Vector3& b = mesh.vertices[mesh.indices[i + 1]];
        const Vector3& c = mesh.vertices[mesh.indices[i + 2]];
        area += Vector3::Cross(b - a, c - a).magnitude() * 0.5f;
    }
    return area;
}

// The slab is 0.5 thick and centred at y = -0.25, so its top lies at y = 0. A half of 12 gives a
// 24 x 24 m floor.
std::vector<NavMeshBuildSource> FloorSource(float half) {
    return {NavMeshBuildSource::Box({0, -0.25f, 0}, {half * 2, 0.5f, half * 2})};
}

TEST(NavMeshBuildTest, FloorBecomesGroundShrunkByTheAgentRadiusAcrossSeveralTiles) {
    NavMeshBuildSettings settings;
    auto mesh = NavMesh::Build(FloorSource(12.0f), {}, settings);
    ASSERT_TRUE(mesh);
    // The weld check at the end of this test means something only if the floor spans more than one
    // tile, since a single tile has no seams.
    EXPECT_GT(mesh->TileCount(), 1);
    NavMeshTriangulation tris = mesh->Triangulation();
    ASSERT_FALSE(tris.indices.empty());
    // The walkable part keeps one radius clear of the floor's edges (to within a voxel).
    const float inner = 12.0f - settings.agentRadius;
    // The tolerance is the perimeter times one cell, as each edge may be off by a voxel. With an
    // inner of 11.5 the expected area is 529, give or take 92 times the cell size.
    EXPECT_NEAR(TriangulatedArea(tris), (2 * inner) * (2 * inner), 2 * inner * 4 * settings.cellSize);
    for (const Vector3& v : tris.vertices) {
        EXPECT_LE(std::fabs(v.x), inner + settings.cellSize);
        EXPECT_LE(std::fabs(v.z), inner + settings.cellSize);
        EXPECT_NEAR(v.y, 0.0f, settings.cellHeight);
    }
    for (int index : tris.indices)
        ASSERT_LT(index, static_cast<int>(tris.vertices.size()));
    // Tiles meet at shared corners, which the triangulation welds: no corner appears twice.
    for (std::size_t i = 0; i < tris.vertices.size(); ++i)
        for (std::size_t j = i + 1; j < tris.vertices.size(); ++j)
            ASSERT_GT((tris.vertices[i] - tris.vertices[j]).sqrMagnitude(), 0.0f) << i << " and " << j;
}

// Having nothing to stand on is not a failure: Build still returns a mesh, with no tiles or
// polygons. A lone obstacle gives the same result, because a NotWalkable box offers no ground of
// its own.
TEST(NavMeshBuildTest, NothingWalkableGivesAnEmptyMesh) {
    auto empty = NavMesh::Build({}, {}, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->TileCount(), 0);
    EXPECT_TRUE(empty->Triangulation().indices.empty());
    auto obstacleOnly = NavMesh::Build(
        {NavMeshBuildSource::Box({0, 0, 0}, {10, 1, 10}, {}, NavMeshArea::NotWalkable)}, {}, {});
    EXPECT_EQ(obstacleOnly->PolygonCount(), 0);
}

struct SlopeCase {
    float degrees;
    bool walkable;
};

class NavMeshSlopeTest : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(NavMeshSlopeTest, TiltedSlabIsGroundOnlyUnderTheSlopeLimit) {
    const SlopeCase c = GetParam();
    // A wide slab tilted about x; its top surface passes through the origin.
    const Quaternion tilt = Quaternion::AngleAxis(c.degrees, Vector3::right);
    // The centre is turned with the slab, so it sits half a thickness below the origin along the
    // slab's own normal. Without this the top surface would miss the origin at steep tilts and the
    // sample could fail for the wrong reason.
    const Vector3 center = tilt * Vector3(0, -0.25f, 0);
    auto mesh = NavMesh::Build({NavMeshBuildSource::Box(center, {8, 0.5f, 8}, tilt)}, {}, {});
    NavMeshQuery query(mesh);
    NavMeshHit hit;
    EXPECT_EQ(query.SamplePosition({0, 0, 0}, hit, 0.5f), c.walkable) << c.degrees << " degrees";
}

// The default limit must lie between 40 and 50 degrees for these to pass. The negative angle shows
// that the direction of the tilt does not matter.
INSTANTIATE_TEST_SUITE_P(Slopes, NavMeshSlopeTest,
                         ::testing::Values(SlopeCase{0, true}, SlopeCase{30, true}, SlopeCase{-40, true},
                                           SlopeCase{50, false}, SlopeCase{70, false}));

TEST(NavMeshBuildTest, ObstacleBoxCutsAHoleAroundItself) {
    std::vector<NavMeshBuildSource> sources = FloorSource(6.0f);
    sources.push_back(NavMeshBuildSource::Box({0, 0.5f, 0}, {2, 1, 2}, {}, NavMeshArea::NotWalkable));
    NavMeshQuery query(NavMesh::Build(sources, {}, {}));
    NavMeshHit hit;
    // The box reaches 1 m from the centre and the margin adds about 0.5, so the nearest ground is
    // some 1.5 m away: out of reach at 1.2, found at 2.0.
    EXPECT_FALSE(query.SamplePosition({0, 0, 0}, hit, 1.2f))
        << "nearest ground is past the box and its margin";
    ASSERT_TRUE(query.SamplePosition({0, 0, 0}, hit, 2.0f));
    // The hole is square, so the larger of the two offsets tells how far out the hit lies. The
    // bound is 1.3: box half, plus margin, less 0.2 for voxel rounding.
    EXPECT_GE(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 1.0f + 0.5f - 0.2f);
    // Standing on top of an obstacle is not allowed either.
    EXPECT_FALSE(query.SamplePosition({0, 1, 0}, hit, 0.9f));
}

TEST(NavMeshBuildTest, WalkableBoxTopIsItsOwnIslandAboveTheClimb) {
    std::vector<NavMeshBuildSource> sources = FloorSource(8.0f);
    sources.push_back(NavMeshBuildSource::Box({0, 0.5f, 0}, {4, 1, 4}));
    NavMeshQuery query(NavMesh::Build(sources, {}, {}));
    NavMeshPath path;
    // The call succeeds because both ends lie on the mesh; only the status tells that they are not
    // joined.
    ASSERT_TRUE(query.CalculatePath({-6, 0, 0}, {0, 1, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Partial) << "a 1 m step is higher than the 0.4 m climb";
}

TEST(NavMeshBuildTest, TriangleMeshSourceIsWoundClockwiseFromItsWalkableSide) {
    // One square of two triangles, clockwise seen from above (x right, z forward).
    std::vector<Vector3> corners{{-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}};
    NavMeshBuildSource up{corners, {0, 1, 2, 0, 2, 3}, NavMeshArea::Walkable};
    // Swapping two indices in each triangle reverses the winding, so the same square now faces
    // down.
    NavMeshBuildSource down{corners, {0, 2, 1, 0, 3, 2}, NavMeshArea::Walkable};
    EXPECT_GT(NavMesh::Build({up}, {}, {})->PolygonCount(), 0);
    EXPECT_EQ(NavMesh::Build({down}, {}, {})->PolygonCount(), 0) << "a ceiling is not ground";
}

class NavMeshLevelTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(NavMeshLevelTest, SceneLoadBuildsTheMeshFromGeometryComponentsBeforeAnyStart) {
    struct Probe : Behaviour {
        bool sawMesh = false;
        // Start records whether a mesh was already active, which is the only moment this can be
        // seen from inside the scene.
        void Start() override { sawMesh = NavMesh::ActiveMesh() != nullptr; }
    };
    Probe* probe = nullptr;
    Load(world, [&] {
        probe = &GameObject::Create("Probe").AddComponent<Probe>();  // before the level marker on purpose
        Level("yard.level");
        GameObject& floor = Floor(-5, 5, -5, 5);
        // The 10 m floor becomes 20 m and reaches x and z = 10. The sample at (8, 8) below would
        // miss the unscaled floor, which ends at 5.
        floor.transform().SetLocalScale({2, 1, 2});  // component geometry follows its transform
    });
    EXPECT_TRUE(probe->sawMesh);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({8, 0, 8}, hit, 0.5f));
}

TEST_F(NavMeshLevelTest, LevelLoadedAgainReusesItsMeshUnlessItsGeometryChanged) {
    float wallLength = 4.0f;
    // wallLength is captured by reference, so the registered builder picks up a later change when
    // the scene is loaded again. The variable must therefore outlive the loads.
    auto build = [&] {
        Level("yard.level");
        Floor(-5, 5, -5, 5);
        Wall(-wallLength * 0.5f, wallLength * 0.5f, -0.25f, 0.25f);
    };
    Load(world, build, "Yard");
    auto first = NavMesh::ActiveMesh();
    ASSERT_TRUE(first);
    ASSERT_TRUE(world.LoadScene("Yard"));
    EXPECT_EQ(NavMesh::ActiveMesh(), first) << "same level, same geometry: no rebuild";
    // Only the geometry changes here, while the level file name stays the same, so a cache keyed
    // by name alone would fail the check below.
    wallLength = 6.0f;
    ASSERT_TRUE(world.LoadScene("Yard"));
    EXPECT_NE(NavMesh::ActiveMesh(), first) << "stale geometry must not be served";
}

TEST_F(NavMeshLevelTest, SceneWithoutLevelMarkerHasNoMesh) {
    Load(world, [] {
        Level("yard.level");
        Floor(-5, 5, -5, 5);
    });
    // A mesh must be active first, or the later checks could not show that loading the bare scene
    // drops it.
    ASSERT_TRUE(NavMesh::ActiveMesh());
    SceneManager::RegisterScene("Bare", [] { Floor(-5, 5, -5, 5); });
    ASSERT_TRUE(world.LoadScene("Bare"));
    EXPECT_FALSE(NavMesh::ActiveMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f));
    // With no active mesh the triangulation comes back empty rather than failing.
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
}

TEST_F(NavMeshLevelTest, RegisteredCollectorsAddGeometry) {
    NavMesh::RegisterSourceCollector("test yard", [](std::vector<NavMeshBuildSource>& out) {
        out.push_back(NavMeshBuildSource::Box({20, -0.25f, 0}, {6, 0.5f, 6}));
    });
    // This scene has no floor of its own, so ground at x = 20 can come only from the collector's
    // box, which spans x 17 to 23.
    Load(world, [] { Level("collected.level"); });
    // The name is registered again with a collector that adds nothing. The sample below still
    // hits, because the mesh was built during the load.
    NavMesh::RegisterSourceCollector("test yard", [](std::vector<NavMeshBuildSource>&) {});
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({20, 0, 0}, hit, 0.5f));
}

TEST_F(NavMeshLevelTest, LinkWithoutAnEndIsLeftOutWithAWarning) {
    Load(world, [] {
        Level("links.level");
        Floor(-5, 5, -5, 5);
        OffMeshLink& broken = Link("Broken", {0, 0, 0}, {2, 0, 0});
        // The end is cleared inside the builder, so the link is already incomplete when the mesh
        // is made.
        broken.endTransform = nullptr;
        Link("Good", {-2, 0, 0}, {-2, 0, 3});
    });
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "lacks an end"));
    // One bad link must not cost the others: "Good" is still in the mesh.
    EXPECT_EQ(NavMesh::ActiveMesh()->linkCount(), 1);
}

}  // namespace
