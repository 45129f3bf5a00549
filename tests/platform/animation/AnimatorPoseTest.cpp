/*
 * Checks the pose an Animator writes to the transforms below it: which child a curve reaches, how
 * layers and cross fades mix poses, and how root motion moves the object. The fixture tests share
 * kRig, whose straight-line curves let the expected numbers be worked out by hand. They play a
 * state, step the world by kStep (0.125 s, as the expected values show) and read the transforms
 * back. The first frame after Play shows the requested time; only later frames advance it.
 */
#include <gtest/gtest.h>

#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr const char* kRig = R"({
  "clips": [
    {"name": "Raise", "length": 1, "curves": [
      {"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]},
      {"path": "Arm/Hand", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}
    ]},
    {"name": "Lower", "length": 1, "curves": [
      {"path": "Arm", "property": "position", "keys": [[0, 0, -2, 0]]}
    ]},
    {"name": "Aim", "length": 1, "loop": true, "curves": [
      {"path": "Arm", "property": "position", "keys": [[0, 4, 0, 0]]}
    ]},
    {"name": "Still", "length": 1},
    {"name": "Step", "length": 1, "loop": true, "rootMotion": {"position": [[0, 0, 0, 0], [1, 0, 0, 2]]}},
    {"name": "Turn", "length": 1, "rootMotion": {"rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}}
  ],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Still", "clip": "Still"},
      {"name": "Raise", "clip": "Raise"},
      {"name": "Lower", "clip": "Lower"},
      {"name": "Step", "clip": "Step"},
      {"name": "Turn", "clip": "Turn"}
    ]},
    {"name": "Upper", "weight": 0, "defaultState": "Aim", "states": [
      {"name": "Empty"},
      {"name": "Aim", "clip": "Aim"}
    ]}
  ]
})";

class AnimatorPoseTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* rig = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    Animator* animator = nullptr;
    void SetUp() override {
        rig = &MakeRig("Body", {"Arm/Hand"});
        arm = rig->transform().Find("Arm");
        hand = rig->transform().Find("Arm/Hand");
        // Set before the Animator is added, so it stands as the pose to return to. No curve in
        // kRig gives the arm a z of 3, so a leftover animated pose cannot pass for it.
        arm->SetLocalPosition({0, 0, 3});  // the rest pose
        animator = &rig->AddComponent<Animator>(ParseController(kRig));
    }
    // Plays a base state and runs until it has played `seconds`.
    void PlayFor(const char* state, double seconds) {
        animator->Play(state, 0);
        // The extra frame shows the state's start without moving time: 0.5 s gives 1 + 4 = 5
        // frames, and 0 s still gives one. The cast drops fractions, so pass whole multiples of
        // kStep.
        world.RunFrames(1 + static_cast<int>(seconds / kStep), kStep);
    }
};

TEST_F(AnimatorPoseTest, CurvesMoveNamedChildrenByTheirLocalPose) {
    PlayFor("Raise", 0.5);
    EXPECT_TRUE(VectorNear(arm->localPosition(), Vector3(0, 1, 0), 1e-5f));
    EXPECT_TRUE(SameRotation(hand->localRotation(), Quaternion::Euler(0, 45, 0), 1e-3f));
    world.RunFrames(8, kStep);  // past the end of a clip that does not loop: the last pose holds
    EXPECT_TRUE(VectorNear(arm->localPosition(), Vector3(0, 2, 0), 1e-5f));
    EXPECT_TRUE(SameRotation(hand->localRotation(), Quaternion::Euler(0, 90, 0), 1e-3f));
}

TEST_F(AnimatorPoseTest, WhatNoStateAnimatesReturnsToItsRestPose) {
    PlayFor("Raise", 0.5);
    PlayFor("Still", 0.0);
    EXPECT_TRUE(VectorNear(arm->localPosition(), Vector3(0, 0, 3), 1e-6f));
    EXPECT_EQ(hand->localRotation(), Quaternion::identity);
}

TEST_F(AnimatorPoseTest, UpperLayerBlendsOverTheBaseByItsWeight) {
    struct Case {
        float weight;
        Vector3 arm;
    };
    // Halfway through Raise the base puts the arm at (0, 1, 0) while Aim holds it at (4, 0, 0);
    // weight 0.5 gives the midpoint (2, 0.5, 0).
    const Case cases[] = {{0.0f, {0, 1, 0}}, {0.5f, {2, 0.5f, 0}}, {1.0f, {4, 0, 0}}};
    animator->Play("Raise", 0, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        animator->SetLayerWeight(1, c.weight);
        // Back to the halfway point in each round; otherwise the clip would move on by a frame per
        // case and the base pose would differ between weights.
        animator->Play("Raise", 0, 0.5f);
        world.RunFrames(1, kStep);
        EXPECT_TRUE(VectorNear(arm->localPosition(), c.arm, 1e-5f));
        EXPECT_EQ(animator->GetLayerWeight(1), c.weight);
    }
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f) << "weights are limited to 0..1";
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f) << "the base layer always weighs 1";
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
}

TEST_F(AnimatorPoseTest, ALayerStateWithoutCurvesLeavesTheBasePose) {
    animator->SetLayerWeight(1, 1.0f);
    // Upper starts in Aim, which at full weight would hold the arm at (4, 0, 0), so the layer must
    // first move to its state without a clip.
    animator->Play("Empty", 1);
    PlayFor("Raise", 0.5);
    EXPECT_TRUE(VectorNear(arm->localPosition(), Vector3(0, 1, 0), 1e-5f));
}

TEST_F(AnimatorPoseTest, CrossFadeBlendsFromOnePoseToTheOther) {
    PlayFor("Raise", 1.0);  // held at (0, 2, 0)
    // 0.5 s is four frames, so Lower weighs 0, 0.25, 0.5 and 0.75, and y = 2 - 4 * weight.
    animator->CrossFade("Lower", 0.5f);
    const float expectedY[] = {2.0f, 1.0f, 0.0f, -1.0f};  // the fade's first frame weighs 0
    for (float y : expectedY) {
        world.RunFrames(1, kStep);
        EXPECT_NEAR(arm->localPosition().y, y, 1e-5f);
    }
    world.RunFrames(1, kStep);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(arm->localPosition().y, -2.0f, 1e-5f);
}

TEST_F(AnimatorPoseTest, RootMotionIsADeltaInTheObjectsFrame) {
    rig->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // the clip's forward is now +x
    // Two frames: the first sits at time 0, the second covers 0.125 s of a motion of 2 units per
    // second, hence 0.25.
    PlayFor("Step", kStep);
    EXPECT_TRUE(VectorNear(animator->deltaPosition(), Vector3(0.25f, 0, 0), 1e-5f));
    EXPECT_TRUE(VectorNear(rig->transform().position(), Vector3::zero, 1e-6f))
        << "left for the game to apply";

    animator->applyRootMotion = true;
    // Eight steps of 0.25 make 2. Reading the wrap as a jump from the clip's end back to its start
    // would bring the sum to 0.
    world.RunFrames(8, kStep);  // a whole loop, across its wrap
    EXPECT_TRUE(VectorNear(rig->transform().position(), Vector3(2, 0, 0), 1e-4f));
}

TEST_F(AnimatorPoseTest, RootRotationTurnsTheObjectWhenApplied) {
    animator->applyRootMotion = true;
    PlayFor("Turn", 0.5);
    EXPECT_TRUE(SameRotation(animator->deltaRotation(), Quaternion::Euler(0, 11.25f, 0), 1e-3f));
    // Four frames finish the turn; the other four must add nothing, or the object would pass 90
    // degrees.
    world.RunFrames(8, kStep);
    EXPECT_TRUE(SameRotation(rig->transform().rotation(), Quaternion::Euler(0, 90, 0), 1e-3f));
    EXPECT_EQ(animator->deltaRotation(), Quaternion::identity) << "nothing moves once the clip is over";
}

TEST(AnimatorBindingTest, MissingChildrenAreReportedAndSkipped) {
    TestWorld world;
    GameObject& rig = MakeRig("Body", {"Arm"});
    rig.AddComponent<Animator>(ParseController(kRig));
    // Curves are bound as the component is added, so the warning is there before a frame has run.
    // The one transform is Arm/Hand.
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "1 animated transform(s) not found"));
    Animator& animator = *rig.GetComponent<Animator>();
    animator.Play("Raise", 0, 0.5f);
    world.RunFrames(1, kStep);
    EXPECT_TRUE(VectorNear(rig.transform().Find("Arm")->localPosition(), Vector3(0, 1, 0), 1e-5f));

    // A hand added later is found by Rebind.
    GameObject& hand = GameObject::Create("Hand");
    hand.transform().SetParent(rig.transform().Find("Arm"), false);
    animator.Rebind();
    animator.Play("Raise", 0, 1.0f);
    world.RunFrames(1, kStep);
    EXPECT_TRUE(SameRotation(hand.transform().localRotation(), Quaternion::Euler(0, 90, 0), 1e-3f));
}

}  // namespace
