/*
 * Checks materials from three sides: properties reached by shader name, the list of materials a
 * renderer holds, and the sub-mesh ranges that those materials are matched with. The renderer
 * tests share a fixture whose mesh has three index ranges, and they compare the null renderer's
 * draws as short strings of material name, first index and index count. Shared materials and a
 * renderer's own copies are told apart by comparing pointers. Setting properties on a material
 * must not allocate once their names exist.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/render/NullRenderTest.h"

namespace {

TEST(MaterialTest, ShaderNamesReachTheColourAndTextureAndOtherNamesAreKept) {
    Material m(Color::white);
    // "_TintColor" and "_Color" both lead to the `color` field, so a write through one name is
    // read back through the other.
    m.SetColor("_TintColor", Color(1, 0.5f, 0, 0.4f));
    EXPECT_TRUE(m.color == Color(1, 0.5f, 0, 0.4f)) << "the tint is the colour";
    EXPECT_TRUE(m.GetColor("_Color") == m.color);
    m.SetColor("_Color", Color::red);
    EXPECT_TRUE(m.GetColor("_TintColor") == Color::red);

    auto texture = std::make_shared<Texture2D>(4, 4);
    m.SetTexture("_MainTex", texture);
    EXPECT_EQ(m.mainTexture, texture);
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);

    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    // Reading a name that was not set is no error: it gives Color(), 0 or null, depending on the
    // type asked for.
    EXPECT_TRUE(m.GetColor("_EmissionColor") == Color()) << "transparent black until set";
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.0f);
    EXPECT_EQ(m.GetTexture("_DetailTex"), nullptr);
    m.SetColor("_EmissionColor", Color::yellow);
    m.SetFloat("_Cutoff", 0.3f);
    m.SetTexture("_DetailTex", texture);
    EXPECT_TRUE(m.GetColor("_EmissionColor") == Color::yellow);
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.3f);
    EXPECT_EQ(m.GetTexture("_DetailTex"), texture);
    EXPECT_TRUE(m.color == Color::red) << "other names leave the colour alone";
    for (const char* name : {"_Color", "_TintColor", "_MainTex", "_EmissionColor", "_Cutoff", "_DetailTex"})
        EXPECT_TRUE(m.HasProperty(name)) << name;

    // Copied by value, so a float set on the copy must not show up in the original.
    Material copy = m;
    copy.SetFloat("_Cutoff", 0.9f);
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.3f) << "a copy has its own table";
}

TEST(MaterialTest, TintingEveryFrameAllocatesNothing) {
    Material m(Color::white);
    // Sets the name once before counting starts, so that the loop overwrites an existing entry
    // instead of adding one.
    m.SetColor("_EmissionColor", Color::black);
    AllocationCounter::Start();
    for (int i = 0; i < 10; ++i) {
        m.SetColor("_TintColor", Color(1, 1, 1, i * 0.1f));
        m.SetColor("_EmissionColor", Color(i * 0.1f, 0, 0));
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

// A renderer with one material per sub-mesh, as the null renderer draws it.
class RendererMaterialsTest : public NullRenderTest {
protected:
    RendererMaterialsTest() {
        AddCamera({0, 0, -10});
        // Three quads side by side, one sub-mesh each (head, torso, legs of a body part).
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        // Fifteen indices over the same four vertices: 0 to 5 and 6 to 11 each cover the quad, 12
        // to 14 just one triangle. The differing starts and the shorter last range let the draws
        // be told apart.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 2, 3, 0, 1, 2});
        mesh->SetSubMeshes({{0, 6}, {6, 6}, {12, 3}});
        GameObject& body = GameObject::Create("Body");
        body.AddComponent<MeshFilter>(mesh);
        renderer = &body.AddComponent<MeshRenderer>();
    }
    static std::shared_ptr<Material> Named(const char* name) {
        auto m = std::make_shared<Material>(Color::white);
        m->name = name;
        return m;
    }
    // Runs a frame on every call, then lists its draws in order, such as "cloth@12+3" for three
    // indices from index 12.
    std::vector<std::string> Drawn() {
        world.RunFrames(1);
        std::vector<std::string> out;
        for (const MeshDraw& draw : null->passes.at(0).meshes)
            out.push_back(draw.material->name + "@" + std::to_string(draw.firstIndex) + "+" +
                          std::to_string(draw.indexCount));
        return out;
    }

    // Member initialisers run before the constructor body, so the mesh exists when the body fills
    // it.
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    MeshRenderer* renderer = nullptr;
};

TEST_F(RendererMaterialsTest, EachSubMeshDrawsWithItsMaterialAndTheLastCoversTheRest) {
    // Two materials for three sub-meshes: the last one is used again for the third.
    renderer->SetSharedMaterials({Named("skin"), Named("cloth")});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"skin@0+6", "cloth@6+6", "cloth@12+3"}));
    // Four materials for three sub-meshes: the spare one causes no extra draw.
    renderer->SetSharedMaterials({Named("a"), Named("b"), Named("c"), Named("unused")});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a@0+6", "b@6+6", "c@12+3"}));
    // An empty list is replaced by one default material, so code that reads the first entry always
    // finds one.
    renderer->SetSharedMaterials({});
    EXPECT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterial(), Material::Default());
    renderer->SetSharedMaterials({Named("a"), nullptr});
    EXPECT_EQ(renderer->sharedMaterials()[1], Material::Default()) << "no entry is ever null";
}

TEST_F(RendererMaterialsTest, OwnCopiesAreMadeOnceAndASwapReplacesThemAll) {
    auto skin = Named("skin");
    auto cloth = Named("cloth");
    renderer->SetSharedMaterials({skin, cloth});
    // This first call makes the own copies; later calls return the same ones, which the pointer
    // check on `first` relies on.
    const auto& own = renderer->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], skin);
    EXPECT_NE(own[1], cloth);
    Material* first = own[0].get();
    own[1]->SetColor("_Color", Color::red);
    EXPECT_TRUE(cloth->color == Color::white) << "the shared material is untouched";
    EXPECT_EQ(&renderer->material(), first) << "material() is the first own copy";
    EXPECT_EQ(renderer->materials()[0].get(), first) << "copied once";

    auto bloody = Named("bloody");
    // The given list takes the place of the own copies, so `own` and `first` should not be read
    // after this call. One material may fill several places.
    renderer->SetMaterials({bloody, bloody, bloody});
    EXPECT_EQ(renderer->sharedMaterials()[2], bloody) << "a swap uses the materials as given";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"bloody@0+6", "bloody@6+6", "bloody@12+3"}));
    // Writes the first entry and keeps the length of the list, so the other two places still hold
    // `bloody`.
    renderer->SetSharedMaterial(skin);
    EXPECT_EQ(renderer->sharedMaterials()[0], skin);
    EXPECT_EQ(renderer->sharedMaterials()[1], bloody) << "only the first is replaced";
}

TEST(SubMeshTest, SubMeshesMustBeWholeTrianglesOfTheList) {
    // Needed for its log, which the check on the error message reads.
    TestWorld world;
    Mesh mesh;
    mesh.name = "crate";
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 1}));
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u) << "without a list, the whole triangle list";
    // In order: a start that is not a multiple of 3, a count that is not, a range ending at 9 of 6
    // indices, and an empty range that starts past the end. A refused list leaves the earlier
    // sub-meshes in place.
    const std::vector<SubMesh> refused[] = {{{1, 3}}, {{0, 4}}, {{3, 6}}, {{9, 0}}};
    for (const auto& parts : refused) {
        EXPECT_FALSE(mesh.SetSubMeshes(parts));
        EXPECT_EQ(mesh.subMeshCount(), 1);
    }
    EXPECT_TRUE(world.Logged(LogLevel::Error, "is not whole triangles of the 6 indices"));
    const auto before = mesh.version();
    // The empty range {6, 0} is accepted because it starts exactly at the end of the list, unlike
    // {9, 0} above. Success also raises the version, which shows that the mesh changed.
    ASSERT_TRUE(mesh.SetSubMeshes({{0, 3}, {3, 3}, {6, 0}}));
    EXPECT_GT(mesh.version(), before);
    EXPECT_EQ(mesh.subMeshCount(), 3);
    EXPECT_EQ(mesh.GetSubMesh(1).firstIndex, 3u);
    EXPECT_EQ(mesh.GetSubMesh(3).indexCount, 0u) << "out of range: empty";
    // The old ranges could point past a shorter list, so setting triangles drops them.
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    EXPECT_EQ(mesh.subMeshCount(), 1) << "new triangles are one sub-mesh again";
}

}  // namespace
