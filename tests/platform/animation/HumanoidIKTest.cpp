/*
 * Checks the humanoid side of an Animator: finding bones by role, turning the head and body toward
 * a look-at point, and bending an arm to a hand goal. MakeBody builds the skeleton that kBody
 * maps, and Aimer plays the part of game code. In a frame the Animator poses the body, calls
 * Aimer's OnAnimatorIK for the layer marked ikPass, and then applies the goals set there. Tests
 * therefore change Aimer's fields, run frames and measure the bones. Each pass starts again from
 * the animated pose, so results depend on the current weights and not on earlier frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorIKHandler.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/animation/AnimationTestSupport.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// A greybox body: hips 1 m up, head at 1.7 m facing +z, arms straight out sideways (two 0.3 m bones),
// legs straight down (two 0.45 m bones). Only the hips are animated; the upper layer has the IK pass.
constexpr const char* kBody = R"({
  "clips": [{"name": "Idle", "length": 1, "loop": true, "curves": [
    {"path": "Hips", "property": "position", "keys": [[0, 0, 1, 0]]}]}],
  "humanoid": {
    "hips": "Hips", "spine": "Hips/Spine", "chest": "Hips/Spine/Chest", "neck": "Hips/Spine/Chest/Neck",
    "head": "Hips/Spine/Chest/Neck/Head",
    "leftUpperArm": "Hips/Spine/Chest/LArm", "leftLowerArm": "Hips/Spine/Chest/LArm/LFore",
    "leftHand": "Hips/Spine/Chest/LArm/LFore/LHand",
    "leftUpperLeg": "Hips/LThigh", "leftLowerLeg": "Hips/LThigh/LShin", "leftFoot": "Hips/LThigh/LShin/LFoot",
    "rightFoot": "Hips/RFoot"
  },
  "layers": [
    {"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}]},
    {"name": "Aim", "weight": 1, "ikPass": true, "states": [{"name": "Empty"}]}
  ]
})";

// Local offsets add up along each chain: 1 + 3 * 0.2 + 0.1 puts the head at 1.7, and the left hand
// ends at (-0.8, 1.5, 0). The expected values in the tests rest on these sums. RFoot is left out
// although kBody maps it, which gives the case of a mapped bone that is missing.
GameObject& MakeBody() {
    GameObject& body = MakeRig("Soldier", {"Hips/Spine/Chest/Neck/Head", "Hips/Spine/Chest/LArm/LFore/LHand",
                                           "Hips/LThigh/LShin/LFoot"});
    Transform& root = body.transform();
    root.Find("Hips")->SetLocalPosition({0, 1, 0});
    for (const char* path : {"Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck"})
        root.Find(path)->SetLocalPosition({0, 0.2f, 0});
    root.Find("Hips/Spine/Chest/Neck/Head")->SetLocalPosition({0, 0.1f, 0});
    root.Find("Hips/Spine/Chest/LArm")->SetLocalPosition({-0.2f, 0.1f, 0});
    root.Find("Hips/Spine/Chest/LArm/LFore")->SetLocalPosition({-0.3f, 0, 0});
    root.Find("Hips/Spine/Chest/LArm/LFore/LHand")->SetLocalPosition({-0.3f, 0, 0});
    root.Find("Hips/LThigh")->SetLocalPosition({-0.1f, 0, 0});
    root.Find("Hips/LThigh/LShin")->SetLocalPosition({0, -0.45f, 0});
    root.Find("Hips/LThigh/LShin/LFoot")->SetLocalPosition({0, -0.45f, 0});
    return body;
}

// Game code's IK: a look-at and a left-hand goal, set in every pass.
class Aimer : public Behaviour, public AnimatorIKHandler {
public:
    Animator* animator = nullptr;
    Vector3 lookAt;
    // A clampWeight of 0 leaves the turn free, and 0.5 limits it to 90 degrees to either side.
    float lookWeight = 0.0f, bodyWeight = 0.0f, clampWeight = 0.5f;
    Vector3 handGoal;
    Quaternion handTurn;
    float handWeight = 0.0f, handTurnWeight = 0.0f;
    int passes = 0;
    // Stays at -1 until a pass has run, so it cannot be mistaken for layer 0.
    int lastLayer = -1;
    Vector3 handSeen;  // the hand's goal as the pass began: its animated place
    void OnAnimatorIK(int layerIndex) override {
        ++passes;
        lastLayer = layerIndex;
        // Must be read before SetIKPosition below, which replaces the goal with the test's own.
        handSeen = animator->GetIKPosition(AvatarIKGoal::LeftHand);
        animator->SetLookAtPosition(lookAt);
        animator->SetLookAtWeight(lookWeight, bodyWeight, 1.0f, 0.0f, clampWeight);
        animator->SetIKPosition(AvatarIKGoal::LeftHand, handGoal);
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, handWeight);
        animator->SetIKRotation(AvatarIKGoal::LeftHand, handTurn);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, handTurnWeight);
    }
};

class HumanoidIKTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* body = nullptr;
    Animator* animator = nullptr;
    Aimer* aimer = nullptr;
    void SetUp() override {
        body = &MakeBody();
        aimer = &body->AddComponent<Aimer>();
        animator = &body->AddComponent<Animator>(ParseController(kBody));
        // Filled in before a frame runs, because OnAnimatorIK goes through this pointer.
        aimer->animator = animator;
    }
    // For roles known to have a bone. Roles that find nothing are tested by calling
    // GetBoneTransform directly.
    Transform& Bone(HumanBodyBones role) {
        Transform* bone = animator->GetBoneTransform(role);
        EXPECT_NE(bone, nullptr);
        return *bone;
    }
    // The head's turn from +z toward +x, in degrees.
    float HeadYaw() {
        const Vector3 f = Bone(HumanBodyBones::Head).forward();
        return Vector3::SignedAngle({0, 0, 1}, f, Vector3::up);
    }
};

TEST_F(HumanoidIKTest, RolesFindTheirBonesAndUnmappedRolesFindNothing) {
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head),
              body->transform().Find("Hips/Spine/Chest/Neck/Head"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand),
              body->transform().Find("Hips/Spine/Chest/LArm/LFore/LHand"));
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightHand), nullptr) << "not mapped";
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::RightFoot), nullptr) << "mapped but missing";
    // Both right-side lookups give null, but only the mapped foot counts as not found. An unmapped
    // role is simply absent and adds nothing to the number.
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "1 humanoid bone(s) not found"));
    Animator& plain = MakeRig("Crate", {"Lid"})
                          .AddComponent<Animator>(ParseController(
                              R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}]})"));
    EXPECT_FALSE(plain.isHuman());
    EXPECT_EQ(plain.GetBoneTransform(HumanBodyBones::Hips), nullptr);
}

TEST_F(HumanoidIKTest, TheHeadTurnsTowardTheTargetByTheLookAtWeight) {
    // At the head's own height, so the turn is pure yaw and the weight scales it directly: 0.5 *
    // 90 = 45.
    aimer->lookAt = {10, 1.7f, 0};  // 90 degrees to the right
    aimer->clampWeight = 0.0f;
    for (const auto& [weight, yaw] : {std::pair{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}}) {
        aimer->lookWeight = weight;
        // If a pass began from the last frame's result, a weight of 0.5 would go 45, 67.5, 78.75
        // instead of staying at 45.
        world.RunFrames(3);  // several frames: the turn does not add up from frame to frame
        EXPECT_NEAR(HeadYaw(), yaw, 0.05f) << "weight " << weight;
        EXPECT_NEAR(Bone(HumanBodyBones::Chest).forward().x, 0.0f, 1e-5f) << "the body keeps still";
    }
    aimer->lookWeight = 0.0f;
    world.RunFrames(1);
    EXPECT_NEAR(HeadYaw(), 0.0f, 1e-3f) << "with the weight off the head is back at rest";
    EXPECT_EQ(aimer->lastLayer, 1) << "only the layer marked for IK has a pass";
    // Three weights of three frames and one more frame: the pass also runs while the look-at
    // weighs 0.
    EXPECT_EQ(aimer->passes, 10);
}

TEST_F(HumanoidIKTest, TheClampLimitsTheTurnAndTheBodyTakesItsShare) {
    aimer->lookAt = {10, 1.7f, -10};  // 135 degrees round to the right
    aimer->lookWeight = 1.0f;
    aimer->clampWeight = 0.5f;  // up to 90 degrees
    world.RunFrames(1);
    EXPECT_NEAR(HeadYaw(), 90.0f, 0.05f);
    aimer->bodyWeight = 0.5f;
    world.RunFrames(1);
    const float chestYaw =
        Vector3::SignedAngle({0, 0, 1}, Bone(HumanBodyBones::Chest).forward(), Vector3::up);
    // The chest takes half of the limited turn, 45 degrees, not half of the full 135. The head
    // hangs below it in the hierarchy and adds only the remaining 45.
    EXPECT_NEAR(chestYaw, 45.0f, 0.05f) << "the body faces half the turn";
    EXPECT_NEAR(HeadYaw(), 90.0f, 0.05f) << "and the head still all of it";
}

TEST_F(HumanoidIKTest, AHandReachesItsGoalByWeightAndStretchesTowardOneOutOfReach) {
    Transform& shoulder = Bone(HumanBodyBones::LeftUpperArm);
    Transform& elbow = Bone(HumanBodyBones::LeftLowerArm);
    Transform& hand = Bone(HumanBodyBones::LeftHand);
    world.RunFrames(1);
    const Vector3 animated = hand.position();
    EXPECT_TRUE(VectorNear(animated, {-0.8f, 1.5f, 0}, 1e-5f));
    // About 0.37 m from the shoulder, within the arm's 0.6 m, so at full weight the hand can
    // arrive exactly with the elbow bent.
    aimer->handGoal = {-0.4f, 1.6f, 0.3f};
    struct Case {
        float weight;
        Vector3 hand;
    };
    // The weight blends the point to reach, not the joint angles, so at 0.5 the hand lies midway
    // on the straight line from its animated place to the goal.
    const Case cases[] = {
        {0.0f, animated}, {1.0f, aimer->handGoal}, {0.5f, (animated + aimer->handGoal) * 0.5f}};
    for (const Case& c : cases) {
        aimer->handWeight = c.weight;
        world.RunFrames(2);
        EXPECT_TRUE(VectorNear(hand.position(), c.hand, 1e-3f)) << "weight " << c.weight;
        EXPECT_NEAR((elbow.position() - shoulder.position()).magnitude(), 0.3f, 1e-4f) << "bones keep length";
        EXPECT_NEAR((hand.position() - elbow.position()).magnitude(), 0.3f, 1e-4f);
        EXPECT_TRUE(VectorNear(aimer->handSeen, animated, 1e-4f))
            << "each pass starts from the animated pose";
    }
    aimer->handWeight = 1.0f;
    aimer->handGoal = {-0.2f, 1.5f, -5.0f};  // far ahead: the arm points at it, straight
    world.RunFrames(1);
    // The shoulder is at (-0.2, 1.5, 0) and the goal 5 m along -z, so the two 0.3 m bones end in
    // line at z = -0.6.
    EXPECT_TRUE(VectorNear(hand.position(), {-0.2f, 1.5f, -0.6f}, 1e-3f));

    aimer->handTurn = Quaternion::Euler(0, 90, 0);
    aimer->handTurnWeight = 1.0f;
    world.RunFrames(1);
    // The goal turn is compared in world space: the hand takes it whatever way the stretched arm
    // points.
    EXPECT_TRUE(SameRotation(hand.rotation(), aimer->handTurn, 1e-4f));
}

TEST_F(HumanoidIKTest, ADisabledHandlerSetsNoGoals) {
    aimer->lookAt = {10, 1.7f, 0};
    aimer->lookWeight = 1.0f;
    world.RunFrames(1);
    aimer->SetEnabled(false);
    world.RunFrames(1);
    // The goals of the first frame must not live on: with no handler to set them again, the head
    // goes back to its animated pose.
    EXPECT_NEAR(HeadYaw(), 0.0f, 1e-3f);
    EXPECT_EQ(aimer->passes, 1);
}

// Eight bodies share one controller and have both look-at and hand goals active, each with a
// different look-at point, so the counted frames do real solving work.
TEST(HumanoidIKAllocationTest, PassesAndSolvingAllocateNothing) {
    TestWorld world;
    auto controller = ParseController(kBody);
    std::vector<Aimer*> aimers;
    for (int i = 0; i < 8; ++i) {
        GameObject& body = MakeBody();
        Aimer& aimer = body.AddComponent<Aimer>();
        aimer.animator = &body.AddComponent<Animator>(controller);
        aimer.lookAt = {1.0f * i, 1.7f, 3};
        aimer.lookWeight = 0.8f;
        aimer.bodyWeight = 0.3f;
        aimer.handGoal = {-0.4f, 1.6f, 0.3f};
        aimer.handWeight = 1.0f;
        aimer.handTurnWeight = 0.5f;
        aimers.push_back(&aimer);
    }
    // Lets buffers that grow on first use reach their size before counting starts.
    world.RunFrames(5, 1.0 / 60.0);
    // From here the animation system is advanced directly, which keeps the rest of the world's
    // frame out of the count.
    AllocationCounter::Start();
    for (int frame = 0; frame < 120; ++frame)
        AnimationSystem::Instance().AdvanceAll();
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    // 5 warm-up frames and 120 counted ones. It proves that the passes ran while counting; a
    // system that did nothing would also allocate nothing.
    EXPECT_EQ(aimers[0]->passes, 125);
}

}  // namespace
