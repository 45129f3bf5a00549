/*
 * Checks how a terrain turns world points into cells of a painted weight grid, and how its ground
 * mesh follows the paint. The fixture paints a TerrainData and hands it to a terrain object; both
 * share it, so what a test paints later is seen by the terrain as well. Weight queries answer at
 * once, while the mesh is brought up to date during a frame, so tests run one before they look at
 * colours.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/terrain/Terrain.h"
#include "tests/support/TestWorld.h"

namespace {

// The values are indices into the layer list and the weight arrays, so their order must match the
// SetLayers call.
enum Layer { Grass, Stone, Sand };

// A 40 × 20 m terrain from (10, 0, -20), painted on a 4 × 2 grid: cells are 10 m across and deep.
class TerrainTest : public ::testing::Test {
protected:
    TerrainTest() {
        data->size = Vector3(40, 0, 20);
        data->SetLayers({{"Grass", Color::green}, {"Stone", Color::gray}, {"Sand", Color::yellow}});
        data->SetAlphamapResolution(4, 2);
        // Cells that are not painted here stay fully Grass, the first layer.
        data->Paint(3, 1, Stone);
        data->Paint(2, 0, Sand);
        // Weights need not add up to one: 2 + 5 + 3 = 10, so they are stored as 0.2, 0.5 and 0.3.
        const float mix[] = {2, 5, 3};
        data->SetWeights(1, 0, mix);
        object.transform().SetPosition(Vector3(10, 0, -20));
    }
    // Declared first so that the world exists before the terrain object is created.
    TestWorld world;
    std::shared_ptr<TerrainData> data = std::make_shared<TerrainData>();
    GameObject& object = CreateTerrainObject(data);
    Terrain& terrain = *object.GetComponent<Terrain>();
};

// A dominant layer of -1 means the point is off the terrain.
struct PointCase {
    Vector3 point;
    int dominant;
};

TEST_F(TerrainTest, APointFindsItsCellByTheTerrainsPositionAndSize) {
    // Height plays no part. For (35, -2, -15), subtracting the position gives 25 across and 5
    // deep, which is column 2, row 0, the sand cell. The far corner gives column 4, row 2, just
    // past the grid, and is clamped to (3, 1).
    const PointCase cases[] = {
        {{10, 0, -20}, Grass}, {{19.99f, 3, -10.01f}, Grass}, {{20, 0, -20}, Stone},  // the mixed cell
        {{35, -2, -15}, Sand}, {{45, 0, -5}, Stone},          {{50, 0, 0}, Stone},    // far corner
        {{15, 0, -5}, Grass},  {{9.9f, 0, -20}, -1},          {{50.1f, 0, -10}, -1},
        {{30, 0, 0.5f}, -1},   {{30, 0, -20.5f}, -1},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(terrain.DominantLayerAt(c.point), c.dominant)
            << "at " << c.point.x << "," << c.point.y << "," << c.point.z;
    EXPECT_EQ(Terrain::activeTerrain(), &terrain);
    object.transform().SetPosition(Vector3(0, 0, 0));
    EXPECT_EQ(terrain.DominantLayerAt(Vector3(5, 0, 5)), Grass) << "the area moves with the object";
    // With the terrain at the origin, 25 across and 5 deep is the sand cell again.
    EXPECT_EQ(terrain.DominantLayerAt(Vector3(25, 0, 5)), Sand);
}

TEST_F(TerrainTest, WeightsAtAPointAddUpToOne) {
    std::array<float, 3> weights{};
    // 15 across and 5 deep from the terrain's corner is cell (1, 0), the mixed one.
    ASSERT_TRUE(terrain.WeightsAt(Vector3(25, 0, -15), weights));
    EXPECT_FLOAT_EQ(weights[Grass], 0.2f);
    EXPECT_FLOAT_EQ(weights[Stone], 0.5f);
    EXPECT_FLOAT_EQ(weights[Sand], 0.3f);
    // The output needs room for all three layers; a shorter one is refused.
    std::array<float, 2> tooSmall{};
    EXPECT_FALSE(terrain.WeightsAt(Vector3(25, 0, -15), tooSmall));
    EXPECT_FALSE(terrain.WeightsAt(Vector3(0, 0, 0), weights)) << "off the terrain";

    // Negative weights count as no paint, so nothing positive is left to divide by.
    const float nothing[] = {0, -1, 0};
    EXPECT_TRUE(data->SetWeights(0, 1, nothing));
    EXPECT_FLOAT_EQ(data->GetWeight(0, 1, Grass), 1.0f) << "no paint falls back to the first layer";
    // One weight per layer is required, and a refused call returns false.
    const float twoOnly[] = {1, 1};
    EXPECT_FALSE(data->SetWeights(0, 1, twoOnly));
    // Columns run from 0 to 3 and layers from 0 to 2, so both calls are one step too far.
    EXPECT_FALSE(data->Paint(4, 0, Grass));
    EXPECT_FALSE(data->Paint(0, 0, 3));
}

TEST_F(TerrainTest, ABlockOfTheAlphaMapComesRowByRowThenLayerByLayer) {
    // The value for a cell and layer sits at (row * width + column) * layers + layer. Stone in
    // cell (3, 1) is row 1, column 1 of this block: (1 * 2 + 1) * 3 + 1 = 10.
    std::array<float, 2 * 2 * 3> block{};
    ASSERT_TRUE(data->GetAlphamaps(2, 0, 2, 2, block));
    const std::array<float, 12> expected{0, 0, 1, /* (3,0) */ 1, 0, 0, /* (2,1) */ 1, 0, 0, /* (3,1) */ 0,
                                         1, 0};
    EXPECT_EQ(block, expected);
    EXPECT_FALSE(data->GetAlphamaps(3, 0, 2, 1, block)) << "leaves the grid";
    std::array<float, 2> small{};
    EXPECT_FALSE(data->GetAlphamaps(0, 0, 1, 1, small));
    // Out-of-range sizes are clamped, the width down to the maximum and the height up to 1.
    data->SetAlphamapResolution(5000, 0);
    EXPECT_EQ(data->alphamapWidth(), TerrainData::kMaxResolution);
    EXPECT_EQ(data->alphamapHeight(), 1);
}

TEST_F(TerrainTest, TheGroundShowsAColouredCellPerGridCellAndFollowsThePaint) {
    world.RunFrames(1);
    const std::shared_ptr<Mesh>& mesh = terrain.mesh();
    ASSERT_NE(mesh, nullptr);
    // Each cell has four vertices of its own, so neighbours do not blend at their edges. Cell (x,
    // y) starts at vertex 4 * (y * 4 + x).
    ASSERT_EQ(mesh->vertices().size(), 8u * 4u);
    EXPECT_EQ(mesh->triangles().size(), 8u * 6u);
    EXPECT_TRUE(mesh->colors()[4 * 2] == Color::yellow) << "the sand cell";
    const Color mixed = mesh->colors()[4 * 1];
    EXPECT_NEAR(mixed.g, 0.2f * Color::green.g + 0.5f * Color::gray.g + 0.3f * Color::yellow.g, 1e-5f)
        << "a mixed cell blends its layers' colours by weight";
    // Vertices are relative to the terrain object: its position (10, 0, -20) is not added.
    EXPECT_TRUE(mesh->vertices()[4 * 7 + 2] == Vector3(40, 0, 20)) << "the last cell's far corner";
    const Color before = mesh->colors()[0];
    data->Paint(0, 0, Stone);
    world.RunFrames(1);
    EXPECT_FALSE(mesh->colors()[0] == before) << "repainted after the frame";

    auto backend = std::make_unique<NullRenderBackend>();
    // Ownership moves into the render system on the next line; this pointer is valid as long as
    // that system lives.
    NullRenderBackend* null = backend.get();
    RenderSystem render(std::move(backend));
    GameObject& eye = GameObject::Create("Eye");
    // Placed above the terrain's centre (10 + 20, -20 + 10) and turned 90 degrees to look straight
    // down.
    eye.transform().SetPositionAndRotation(Vector3(30, 40, -10), Quaternion::Euler(90, 0, 0));
    eye.AddComponent<Camera>();
    world.RunFrames(1);
    ASSERT_EQ(null->passes.size(), 1u);
    ASSERT_EQ(null->passes[0].meshes.size(), 1u) << "the camera looking down sees the ground";
    EXPECT_EQ(null->passes[0].meshes[0].mesh, mesh.get());
}

}  // namespace
