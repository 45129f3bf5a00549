/*
 * Tests merging of meshes at two levels. CombineMeshes joins vertex data, moves it by a matrix per
 * part and shifts the indices, which is checked on two tiny hand-made meshes.
 * StaticBatchingUtility::Combine does this for the objects under a root, giving one merged object
 * per material and switching off the source renderers. Those tests compare draws and bounds before
 * and after the merge, with a root that is moved and turned, so a mix-up between world and root
 * space would show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticBatchingUtility.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/platform/render/NullRenderTest.h"

namespace {

// Lies flat and faces up: the cross product of its edges, (0, 0, 1) and (1, 0, 0), is (0, 1, 0),
// matching the normals given.
std::shared_ptr<Mesh> Triangle() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    m->SetNormals({Vector3::up, Vector3::up, Vector3::up});
    m->SetUV({{0, 0}, {0, 1}, {1, 0}});
    m->SetTriangles({0, 1, 2});
    return m;
}

// Two triangles on one quad, each its own sub-mesh, coloured, without normals.
std::shared_ptr<Mesh> TwoPartQuad() {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->SetColors({Color::red, Color::red, Color::red, Color::red});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->SetSubMeshes({{0, 3}, {3, 3}});
    return m;
}

TEST(MeshCombineTest, PartsAreMovedByTheirTransformsAndKeepTheirSubMeshesUnlessMerged) {
    // A sub-mesh of -1 takes all of the part's sub-meshes; an index from 0 up takes just that one.
    const CombineInstance parts[] = {
        {Triangle(), -1, Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 0, 90), Vector3::one)},
        {TwoPartQuad(), -1, Matrix4x4::Translate({0, 2, 0})},
    };
    Mesh combined;
    combined.CombineMeshes(parts, false);
    ASSERT_EQ(combined.vertices().size(), 7u);
    // Vertex 2 is the triangle's (1, 0, 0), turned to (0, 1, 0) and then moved by 5 along x.
    EXPECT_TRUE(VectorNear(combined.vertices()[2], {5, 1, 0})) << "(1, 0, 0) turned 90 degrees about z";
    // Vertex 4 is the quad's second corner, since the triangle fills places 0 to 2: (0, 1, 0)
    // raised by 2.
    EXPECT_TRUE(VectorNear(combined.vertices()[4], {0, 3, 0}));
    EXPECT_TRUE(VectorNear(combined.normals()[0], Vector3::left)) << "normals turn with the part";
    EXPECT_TRUE(VectorNear(combined.normals()[5], Vector3::up)) << "a part without normals gets up";
    EXPECT_TRUE(combined.colors()[0] == Color::white) << "a part without colours gets white";
    EXPECT_TRUE(combined.colors()[6] == Color::red);
    // The quad has no UVs, but the list is still filled to one entry per vertex so that the arrays
    // stay in step.
    EXPECT_EQ(combined.uv().size(), 7u);
    // The quad's indices move up by the three vertices before it: 0, 2, 3 becomes 3, 5, 6.
    EXPECT_EQ(combined.triangles(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    // One from the triangle and two from the quad, starting at indices 0, 3 and 6.
    ASSERT_EQ(combined.subMeshCount(), 3);
    EXPECT_EQ(combined.GetSubMesh(2).firstIndex, 6u);
    EXPECT_TRUE(VectorNear(combined.bounds().max(), {5, 3, 1}));

    // Combining into a used mesh replaces its contents: 9 indices afterwards, not 18. By default
    // the parts are merged and their matrices applied.
    combined.CombineMeshes(parts);
    EXPECT_EQ(combined.subMeshCount(), 1) << "merged";
    EXPECT_EQ(combined.GetSubMesh(0).indexCount, 9u);
    combined.CombineMeshes(parts, true, false);
    EXPECT_TRUE(VectorNear(combined.vertices()[2], {1, 0, 0})) << "matrices unused";
}

TEST(MeshCombineTest, OneSubMeshCanBeTakenAndMirroredPartsKeepTheirFrontFaces) {
    // A scale of -1 on one axis reverses the winding, which would turn the front face away, so the
    // indices 0, 2, 3 have to come out as 0, 3, 2. All four vertices are kept, though index 1 is
    // no longer used.
    const CombineInstance mirrored[] = {{TwoPartQuad(), 1, Matrix4x4::Scale({-1, 1, 1})}};
    Mesh combined;
    combined.CombineMeshes(mirrored);
    EXPECT_EQ(combined.triangles(), (std::vector<std::uint32_t>{0, 3, 2})) << "only the second part, turned";
    const auto& v = combined.vertices();
    // With x mirrored the edges are (-1, 0, 0) and (-1, 1, 0), and their cross product is (0, 0,
    // -1).
    const Vector3 face = Vector3::Cross(v[3] - v[0], v[2] - v[0]);
    EXPECT_LT(face.z, 0.0f) << "still facing -z, as the unmirrored quad does";
}

// A level's props merged under their root, as the null renderer then draws them.
class StaticBatchingTest : public NullRenderTest {
protected:
    StaticBatchingTest() {
        AddCamera({0, 5, -30});
        // A moved and turned root makes root space differ from world space, so the merge has to
        // convert between the two to keep the props in place.
        root.transform().SetPosition({2, 0, 0});
        root.transform().SetEulerAngles({0, 90, 0});
        stone->name = "stone";
        wood->name = "wood";
    }
    GameObject& Prop(const std::string& name, const Vector3& at, const std::shared_ptr<Material>& material) {
        GameObject& prop = CreatePrimitiveObject(PrimitiveType::Box, Color::white, name);
        prop.transform().SetParent(&root.transform(), false);
        // Set in world space after parenting, so `at` is where the prop stands whatever the root's
        // position; its rotation still follows the root.
        prop.transform().SetPosition(at);
        prop.GetComponent<MeshRenderer>()->SetSharedMaterial(material);
        return prop;
    }
    std::vector<std::string> Drawn() {
        world.RunFrames(1);
        std::vector<std::string> out;
        for (const MeshDraw& draw : null->passes.at(0).meshes)
            out.push_back(draw.material->name);
        return out;
    }

    // The base fixture is built before these members, so the world already exists when the root is
    // created.
    GameObject& root = GameObject::Create("Level");
    std::shared_ptr<Material> stone = std::make_shared<Material>(Color::gray);
    std::shared_ptr<Material> wood = std::make_shared<Material>(Color::yellow);
};

TEST_F(StaticBatchingTest, PropsSharingAMaterialBecomeOneMeshInTheSamePlace) {
    GameObject& a = Prop("Rock 1", {0, 0, 0}, stone);
    Prop("Rock 2", {3, 1, 0}, stone);
    Prop("Rock 3", {-2, 0, 4}, stone);
    Prop("Crate", {1, 0, 1}, wood);
    // An inactive object and a disabled renderer are both left out, which leaves four of the six
    // props to merge.
    Prop("Hidden rock", {0, 3, 0}, stone).SetActive(false);
    Prop("Switched-off rock", {0, 4, 0}, stone).GetComponent<MeshRenderer>()->SetEnabled(false);
    // Collected before the merge as the expected extent of the three visible rocks. The hidden
    // ones sit higher and would enlarge the merged bounds if they were taken in.
    Bounds rocks = a.GetComponent<MeshRenderer>()->bounds();
    rocks.Encapsulate(world.Find("Rock 2")->GetComponent<MeshRenderer>()->bounds());
    rocks.Encapsulate(world.Find("Rock 3")->GetComponent<MeshRenderer>()->bounds());
    EXPECT_EQ(Drawn().size(), 4u);

    // The result counts the renderers merged, four here, not the two merged objects created.
    EXPECT_EQ(StaticBatchingUtility::Combine(root), 4);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"stone", "wood"}));
    GameObject* merged = world.Find("Combined stone");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->transform().parent(), &root.transform());
    // A box has 24 vertices, four for each of its six faces, so that every face can have its own
    // normals.
    EXPECT_EQ(merged->GetComponent<MeshFilter>()->mesh->vertices().size(), 3 * 24u);
    const Bounds drawn = merged->GetComponent<MeshRenderer>()->bounds();
    EXPECT_TRUE(VectorNear(drawn.min(), rocks.min(), 1e-3f)) << "drawn where the rocks were";
    EXPECT_TRUE(VectorNear(drawn.max(), rocks.max(), 1e-3f));
    EXPECT_TRUE(a.activeInHierarchy()) << "the props stay, only their renderers are off";
    EXPECT_FALSE(a.GetComponent<MeshRenderer>()->enabled());
}

TEST_F(StaticBatchingTest, OnlyTheListedObjectsAreMergedAndEachSubMeshJoinsItsMaterial) {
    GameObject& rock = Prop("Rock", {0, 0, 0}, stone);
    GameObject& loose = Prop("Loose rock", {4, 0, 0}, stone);
    GameObject& sign = GameObject::Create("Sign");
    sign.transform().SetParent(&root.transform(), false);
    auto quad = TwoPartQuad();
    sign.AddComponent<MeshFilter>(quad);
    sign.AddComponent<MeshRenderer>().SetSharedMaterials({stone, wood});
    // The repeated rock counts once and the null entry is skipped, so the result is 2.
    GameObject* const listed[] = {&rock, &sign, &rock, nullptr};
    EXPECT_EQ(StaticBatchingUtility::Combine(listed, root), 2);
    EXPECT_TRUE(loose.GetComponent<MeshRenderer>()->enabled()) << "not listed";
    const auto& stoneMesh = world.Find("Combined stone")->GetComponent<MeshFilter>()->mesh;
    // A box has 36 indices; merging the repeated rock twice would give 75 here instead of 39.
    EXPECT_EQ(stoneMesh->triangles().size(), 36u + 3u) << "the box and the sign's first part";
    EXPECT_EQ(world.Find("Combined wood")->GetComponent<MeshFilter>()->mesh->triangles().size(), 3u);
}

}  // namespace
