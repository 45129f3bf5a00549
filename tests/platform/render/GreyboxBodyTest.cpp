/*
 * Builds a small bone hierarchy by hand, maps it to humanoid bones through a parsed controller and
 * checks the boxes that AddGreyboxBody puts on the skinned renderer. The part matrices are
 * compared with bone positions before a frame runs; then one frame goes through the null backend
 * to show that the parts reach the draw list.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GreyboxBody.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// Parenting without keeping the world position makes `at` an offset from the parent, so the
// offsets add up along the chain: hips at y 1, spine at 1.4, head at 1.7.
Transform& Child(Transform& parent, const char* name, const Vector3& at) {
    Transform& child = GameObject::Create(name).transform();
    child.SetParent(&parent, false);
    child.SetLocalPosition(at);
    return child;
}

TEST(GreyboxBodyTest, ASkeletonGetsABoxPerBoneAndIsDrawn) {
    TestWorld world;
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move below, which leaves `backend` empty; the pointer is usable while
    // `render` lives.
    NullRenderBackend* null = backend.get();
    RenderSystem render(std::move(backend));
    GameObject& eye = GameObject::Create("Main");
    eye.transform().SetPosition({0, 1, -10});
    eye.AddComponent<Camera>();

    GameObject& soldier = GameObject::Create("Soldier");
    Transform& hips = Child(soldier.transform(), "Hips", {0, 1, 0});
    Transform& spine = Child(hips, "Spine", {0, 0.4f, 0});
    Transform& head = Child(spine, "Head", {0, 0.3f, 0});
    Transform& arm = Child(spine, "Arm", {0.2f, 0.2f, 0});
    Transform& fore = Child(arm, "Fore", {0.3f, 0, 0});
    Child(fore, "Hand", {0.3f, 0, 0});
    std::string error;
    auto controller = AnimationAssets::Parse(R"({"humanoid": {"hips": "Hips", "spine": "Hips/Spine",
        "head": "Hips/Spine/Head", "rightUpperArm": "Hips/Spine/Arm", "rightLowerArm": "Hips/Spine/Arm/Fore",
        "rightHand": "Hips/Spine/Arm/Fore/Hand"}})",
                                             "greybox", error);
    ASSERT_NE(controller, nullptr) << error;
    Animator& animator = soldier.AddComponent<Animator>(controller);
    SkinnedMeshRenderer& skin = soldier.AddComponent<SkinnedMeshRenderer>();
    AddGreyboxBody(animator, skin, 0.1f);

    // Hips to spine, spine to head (no chest or neck mapped), upper arm, forearm, the head, the hand.
    ASSERT_EQ(skin.parts.size(), 6u);
    EXPECT_EQ(skin.rootBone.get(), &hips);
    Matrix4x4 model;
    // A part's matrix stretches a unit box, so its local y of -0.5 and 0.5 land on the two bones:
    // (0, 1, 0) and (0, 1.4, 0) here.
    ASSERT_TRUE(skin.PartMatrix(skin.parts[0], model));
    EXPECT_TRUE(VectorNear(model.MultiplyPoint3x4({0, 0.5f, 0}), spine.position(), 1e-5f))
        << "reaches the spine";
    EXPECT_TRUE(VectorNear(model.MultiplyPoint3x4({0, -0.5f, 0}), hips.position(), 1e-5f));
    ASSERT_TRUE(skin.PartMatrix(skin.parts[1], model));
    EXPECT_TRUE(VectorNear(model.MultiplyPoint3x4({0, 0.5f, 0}), head.position(), 1e-5f));
    // The upper arm runs from (0.2, 1.6, 0) to (0.5, 1.6, 0), so the box's y axis has to turn onto
    // x.
    ASSERT_TRUE(skin.PartMatrix(skin.parts[2], model));
    EXPECT_TRUE(VectorNear(model.MultiplyPoint3x4({0, 0.5f, 0}), fore.position(), 1e-5f)) << "sideways too";

    world.RunFrames(1);
    ASSERT_EQ(null->passes.size(), 1u);
    EXPECT_EQ(null->passes[0].meshes.size(), 6u);
}

}  // namespace
