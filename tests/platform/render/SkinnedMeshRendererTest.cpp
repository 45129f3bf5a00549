/*
 * Draws a body made of primitive parts hung on bones and checks where each part lands, with which
 * material, and what the drawing costs. The fixture's constructor builds camera, bones and body; a
 * test then turns, removes or disables something and runs a frame. The resulting model matrices
 * come from the null backend's record. The last test turns recording off and counts allocations
 * and draws instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// The name is what the tests compare, since it survives into the recorded draw through the
// material pointer.
std::shared_ptr<Material> Named(const std::string& name, const Color& color) {
    auto material = std::make_shared<Material>(color);
    material->name = name;
    return material;
}

// A greybox soldier: a torso box on the hips and a capsule arm on a shoulder bone, seen by one camera.
class SkinnedMeshRendererTest : public ::testing::Test {
protected:
    // The raw backend pointer must be taken before the unique_ptr is moved into the render system,
    // which owns the backend from then on. The world is a member declared earlier, so it already
    // exists when these objects are created.
    SkinnedMeshRendererTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        null = backend.get();
        render = std::make_unique<RenderSystem>(std::move(backend));
        GameObject& eye = GameObject::Create("Main");
        eye.transform().SetPosition({0, 1, -10});
        eye.AddComponent<Camera>();

        GameObject& soldier = GameObject::Create("Soldier");
        hips = &GameObject::Create("Hips").transform();
        // Passing false keeps the local pose instead of the world pose, and the local position is
        // set right after. The hips end at (0, 1, 0) and the shoulder at (0.3, 1.4, 0) in the
        // world.
        hips->SetParent(&soldier.transform(), false);
        hips->SetLocalPosition({0, 1, 0});
        shoulder = &GameObject::Create("Shoulder").transform();
        shoulder->SetParent(hips, false);
        shoulder->SetLocalPosition({0.3f, 0.4f, 0});
        skin = &soldier.AddComponent<SkinnedMeshRenderer>();
        skin->bones = {hips, shoulder};
        skin->rootBone = hips;
        skin->SetSharedMaterials({Named("Uniform", Color::green), Named("Skin", Color::white)});
        // The box goes with the hips and the Uniform material, the capsule with the shoulder and
        // Skin. The offsets are in the bone's space.
        skin->AddPart(0, PrimitiveType::Box, {0, 0.2f, 0}, {0.5f, 0.6f, 0.3f}, 0);
        // AddPart hands back the new part, so its rotation can be set in place. A quarter turn
        // about z lays the capsule's long y axis along the arm's x axis.
        skin->AddPart(1, PrimitiveType::Capsule, {0.3f, 0, 0}, {0.1f, 0.3f, 0.1f}, 1).rotation =
            Quaternion::Euler(0, 0, 90);
    }
    // Another soldier sharing the first one's bones and materials, further off.
    GameObject& MakeSoldierCopy(int i) {
        GameObject& copy = GameObject::Create("Copy");
        copy.transform().SetPosition({static_cast<float>(i), 0, 5});
        SkinnedMeshRenderer& other = copy.AddComponent<SkinnedMeshRenderer>();
        // The copy holds the same bone pointers, so turning the one shoulder moves the arm of
        // every copy as well.
        other.bones = skin->bones;
        other.SetSharedMaterials(skin->sharedMaterials());
        other.parts = skin->parts;
        return copy;
    }
    // The returned reference points into the backend's record of this frame, so read it before
    // running another. The size check does not stop the test; at(0) then throws rather than
    // reading past an empty list.
    const std::vector<MeshDraw>& Drawn() {
        world.RunFrames(1);
        EXPECT_EQ(null->passes.size(), 1u);
        return null->passes.at(0).meshes;
    }

    // Members are destroyed in reverse order, so the render system goes before the world. The raw
    // pointers own nothing.
    TestWorld world;
    NullRenderBackend* null = nullptr;
    std::unique_ptr<RenderSystem> render;
    Transform* hips = nullptr;
    Transform* shoulder = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, EachPartIsDrawnAtItsBonesPoseWithItsSlotsMaterial) {
    const std::vector<MeshDraw>& draws = Drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].mesh, Mesh::Primitive(PrimitiveType::Box).get());
    // Hips at height 1 plus the part's offset of 0.2.
    EXPECT_TRUE(VectorNear(draws[0].model.GetPosition(), {0, 1.2f, 0}, 1e-5f));
    EXPECT_EQ(draws[0].material->name, "Uniform");
    EXPECT_EQ(draws[1].mesh, Mesh::Primitive(PrimitiveType::Capsule).get());
    // Offsets add up along the chain while nothing is turned: x is 0.3 + 0.3 and y is 1 + 0.4.
    EXPECT_TRUE(VectorNear(draws[1].model.GetPosition(), {0.6f, 1.4f, 0}, 1e-5f));
    EXPECT_EQ(draws[1].material->name, "Skin");
    EXPECT_TRUE(skin->isVisible());
}

TEST_F(SkinnedMeshRendererTest, TurningABoneCarriesItsPartAndTheBoundsFollow) {
    shoulder->SetLocalRotation(Quaternion::Euler(0, 0, 90));  // the arm swings up
    const std::vector<MeshDraw>& draws = Drawn();
    ASSERT_EQ(draws.size(), 2u);
    // The turn sends the part's offset (0.3, 0, 0) to (0, 0.3, 0), so the centre moves from (0.6,
    // 1.4, 0) to (0.3, 1.7, 0).
    EXPECT_TRUE(VectorNear(draws[1].model.GetPosition(), {0.3f, 1.7f, 0}, 1e-5f));
    // The capsule's top end, placed by the part's own offset, turn and size inside the bone.
    const Vector3 top =
        shoulder->TransformPoint(Vector3(0.3f, 0, 0) + Quaternion::Euler(0, 0, 90) * Vector3(0, 0.3f, 0));
    // In numbers, the part's turn makes (0, 0.3, 0) into (-0.3, 0, 0), which cancels its offset.
    // This end therefore sits on the shoulder joint itself, and a wrong order of turn, size and
    // offset would move it away.
    EXPECT_TRUE(VectorNear(draws[1].model.MultiplyPoint3x4({0, 1, 0}), top, 1e-5f));
    const Bounds box = skin->bounds();
    EXPECT_GT(box.max().y, 1.7f) << "the raised arm is inside the bounds";
    // The torso is centred at 1.2 and 0.6 high, so its underside is at 0.9. The bounds must still
    // reach down to it while the arm is up.
    EXPECT_LT(box.min().y, 0.91f);
}

TEST_F(SkinnedMeshRendererTest, SwappingTheMaterialListAndLosingABone) {
    skin->SetMaterials({Named("Torn", Color::red)});  // one slot left: slot 1 takes the last one
    {
        const std::vector<MeshDraw>& draws = Drawn();
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].material->name, "Torn");
        EXPECT_EQ(draws[1].material->name, "Torn");
    }
    // Destroy takes effect at the end of a frame, so one frame is run before the draws are looked
    // at.
    Object::Destroy(shoulder->gameObject());
    world.RunFrames(1);
    const std::vector<MeshDraw>& draws = Drawn();
    ASSERT_EQ(draws.size(), 1u) << "a part whose bone is gone is not drawn";
    // The camera still makes its pass, as Drawn checks; only the mesh list becomes empty.
    skin->SetEnabled(false);
    EXPECT_TRUE(Drawn().empty());
}

// The frame's own drawing machinery may allocate (its sorting buffers); bodies add nothing to it. A plain
// box is drawn all along, so the queue sorts in both measurements.
TEST_F(SkinnedMeshRendererTest, DrawingBodiesAddsNoAllocationOnceWarm) {
    std::vector<SkinnedMeshRenderer*> bodies{skin};
    for (int i = 0; i < 20; ++i)
        bodies.push_back(MakeSoldierCopy(i).GetComponent<SkinnedMeshRenderer>());
    CreatePrimitiveObject(PrimitiveType::Box, Color::gray, "Crate");
    // Keeping a record of each mesh could allocate by itself and blur the comparison. The draw
    // counter used below works without it.
    null->record = false;
    // A few frames first, so that buffers which grow on first use have their size before counting
    // starts.
    world.RunFrames(3);
    auto countFrames = [&] {
        AllocationCounter::Start();
        for (int frame = 0; frame < 60; ++frame) {
            // A new angle each frame keeps the pose changing, so the count covers the work of
            // moving bodies and not just of still ones.
            shoulder->SetLocalRotation(Quaternion::Euler(0, 0, static_cast<float>(frame)));
            // Called directly, so the rest of the world's frame stays out of the count.
            render->RenderFrame();
        }
        return AllocationCounter::Stop();
    };
    const std::size_t withBodies = countFrames();
    // The crate, the first soldier's two parts and two for each of 20 copies make 43. The counter
    // covers the last frame, not the sum of all 60.
    EXPECT_EQ(null->meshDrawCount, 1 + 2 + 20 * 2);
    for (SkinnedMeshRenderer* body : bodies)
        body->SetEnabled(false);
    const std::size_t without = countFrames();
    EXPECT_EQ(null->meshDrawCount, 1);
    EXPECT_EQ(withBodies, without);
}

}  // namespace
