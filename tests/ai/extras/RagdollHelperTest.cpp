/*
 * Checks how a body goes from animated to limp and back, on a hand-built skeleton with a
 * controller parsed from the text below. SetUp builds the bones first, then adds the animator and
 * last the helper, which records the bones it finds. Going limp switches the animator off and
 * frees the bodies. Ending it makes them kinematic again, picks the get-up flag from the way the
 * hips face, and blends from the fallen pose into the clip. Slow motion is checked separately
 * through the global time scale.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/extras/RagdollHelper.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// The get-up animation starts lying on the back along +z: head towards -z, feet towards +z.
constexpr const char* kBody = R"({
  "clips": [{"name": "GetUp", "length": 1, "loop": true, "curves": [
    {"path": "Hips", "property": "position", "keys": [[0, 0, 0.3, 0], [1, 0, 0.3, 0]]},
    {"path": "Hips", "property": "rotation", "keys": [[0, -90, 0, 0], [1, -90, 0, 0]]}
  ]}],
  "parameters": [{"name": "GetUpFromBack", "type": "bool"}, {"name": "GetUpFromBelly", "type": "bool"}],
  "layers": [{"name": "Base", "defaultState": "GetUp", "states": [{"name": "GetUp", "clip": "GetUp"}]}],
  "humanoid": {"hips": "Hips", "head": "Hips/Head", "leftUpperLeg": "Hips/LeftLeg",
               "leftFoot": "Hips/LeftLeg/LeftFoot", "rightUpperLeg": "Hips/RightLeg",
               "rightFoot": "Hips/RightLeg/RightFoot"}
})";

class RagdollHelperTest : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* soldier = nullptr;
    Transform* hips = nullptr;
    Transform* head = nullptr;
    Animator* animator = nullptr;
    CombatAI::RagdollHelper* ragdoll = nullptr;

    void SetUp() override {
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});

        soldier = &GameObject::Create("Soldier");
        hips = &Bone(soldier->transform(), "Hips", {0, 1, 0}, true);
        head = &Bone(*hips, "Head", {0, 0.7f, 0}, true);
        // The upper legs get no rigidbody and the feet do, so the skeleton has six bones but four
        // bodies, the two counts checked in the first test.
        for (const auto& [leg, x] : {std::pair{"LeftLeg", -0.15f}, std::pair{"RightLeg", 0.15f}}) {
            Transform& upper = Bone(*hips, leg, {x, -0.1f, 0}, false);
            Bone(upper, std::string(leg) == "LeftLeg" ? "LeftFoot" : "RightFoot", {0, -0.8f, 0}, true);
        }
        std::string error;
        auto controller = AnimationAssets::Parse(kBody, "getup", error);
        ASSERT_NE(controller, nullptr) << error;
        animator = &soldier->AddComponent<Animator>(controller);
        ragdoll = &soldier->AddComponent<CombatAI::RagdollHelper>();
        world.RunFrames(1);
    }
    static Transform& Bone(Transform& parent, const char* name, const Vector3& at, bool body) {
        GameObject& bone = GameObject::Create(name);
        bone.transform().SetParent(&parent, false);
        bone.transform().SetLocalPosition(at);
        if (body) {
            bone.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
            // Gravity is off, so limp bones are not pulled down between being placed and being
            // measured.
            bone.AddComponent<Rigidbody>().SetUseGravity(false);
        }
        return bone.transform();
    }
    std::vector<Rigidbody*> Bodies() const {
        std::vector<Rigidbody*> found;
        soldier->GetComponentsInChildren(found, true);
        return found;
    }
    /// Lays the body limp on its back, head towards +x, hips at `where`.
    void FallTo(const Vector3& where) {
        // Going limp has to come first: while the animator is on, it would write the clip's hip
        // pose over the one set here.
        ragdoll->SetRagdolled(true);
        hips->SetPosition(where);
        // The pitch of -90 turns the forward axis up and the head axis to -z; the yaw of -90 then
        // swings -z round to +x. The body ends up lying face up with its feet towards -x.
        hips->SetRotation(Quaternion::Euler(0, -90, 0) * Quaternion::Euler(-90, 0, 0));
        world.RunFrames(1);
    }
};

TEST_F(RagdollHelperTest, TheBodyStartsAnimatedWithEveryBoneRecorded) {
    EXPECT_EQ(ragdoll->state, CombatAI::RagdollHelper::RagdollState::animated);
    EXPECT_FALSE(ragdoll->ragdolled());
    ASSERT_EQ(Bodies().size(), 4u);
    for (const Rigidbody* body : Bodies())
        EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(ragdoll->bodyParts.size(), 6u);  // hips, head, two legs, two feet: not the soldier itself
    EXPECT_EQ(ragdoll->anim.get(), animator);
}

TEST_F(RagdollHelperTest, GoingLimpHandsTheBodyToPhysicsAndOnlyFromTheAnimatedState) {
    ragdoll->SetRagdolled(false);  // not limp: nothing to end
    EXPECT_EQ(ragdoll->state, CombatAI::RagdollHelper::RagdollState::animated);
    ragdoll->SetRagdolled(true);
    EXPECT_EQ(ragdoll->state, CombatAI::RagdollHelper::RagdollState::ragdolled);
    EXPECT_TRUE(ragdoll->ragdolled());
    EXPECT_FALSE(animator->enabled());
    for (const Rigidbody* body : Bodies())
        EXPECT_FALSE(body->isKinematic());
}

TEST_F(RagdollHelperTest, TheBodyGetsUpWhereAndHowItLayThenEasesIntoTheAnimation) {
    GameObject& step = GameObject::Create("Step");
    // The step's top is at 0.25 + 0.25 = 0.5, which is the height the soldier must stand at, not
    // the floor's 0.
    step.transform().SetPosition({5, 0.25f, 2});
    step.AddComponent<BoxCollider>().SetSize({3, 0.5f, 3});
    Physics::SyncTransforms();
    FallTo({5, 0.8f, 2});
    const Vector3 fallenHip = hips->position();
    const Quaternion fallenHead = head->rotation();

    ragdoll->SetRagdolled(false);
    EXPECT_EQ(ragdoll->state, CombatAI::RagdollHelper::RagdollState::blendToAnim);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->GetBool("GetUpFromBack"));
    EXPECT_FALSE(animator->GetBool("GetUpFromBelly"));
    for (const Rigidbody* body : Bodies())
        EXPECT_TRUE(body->isKinematic());

    world.RunFrames(1);
    // Stood on the step, under where the hip lay, turned so the head and feet lie as they fell.
    EXPECT_NEAR(soldier->transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(soldier->transform().position().z, 2.0f, 0.05f);
    EXPECT_NEAR(soldier->transform().position().y, 0.5f, 1e-3f);
    // The clip lies with its feet along +z and the body fell with its feet towards -x, so the root
    // has to face -x. A dot product above 0.999 allows about 2.5 degrees.
    EXPECT_GT(Vector3::Dot(soldier->transform().forward(), Vector3(-1, 0, 0)), 0.999f);
    // The pose starts from the fallen one.
    EXPECT_LT((hips->position() - fallenHip).magnitude(), 1e-3f);
    EXPECT_LT(Quaternion::Angle(head->rotation(), fallenHead), 0.5f);

    world.RunFor(0.6);
    EXPECT_EQ(ragdoll->state, CombatAI::RagdollHelper::RagdollState::animated);
    // 0.3 is the hip height keyed in the clip, so by now the fallen pose no longer has a share in
    // it.
    EXPECT_NEAR(hips->localPosition().y, 0.3f, 1e-3f);
}

TEST_F(RagdollHelperTest, AFaceDownBodyGetsUpFromTheBelly) {
    ragdoll->SetRagdolled(true);
    hips->SetRotation(Quaternion::Euler(90, 0, 0));  // forward axis down
    ragdoll->SetRagdolled(false);
    EXPECT_TRUE(animator->GetBool("GetUpFromBelly"));
    EXPECT_FALSE(animator->GetBool("GetUpFromBack"));
}

TEST_F(RagdollHelperTest, SlowMotionEasesTheTimeScaleToItsTargetAndStops) {
    ragdoll->SlowMotion(0.25f, 1.5f);
    world.RunFor(0.25);
    // A value strictly between the two ends after 0.25 s shows an easing and not a jump; by 0.75 s
    // the target must be met.
    EXPECT_GT(Time::timeScale, 0.25f);
    EXPECT_LT(Time::timeScale, 1.0f);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.25f);
    ragdoll->SlowMotion(0.0f, 2.0f);
    // An easing paced by scaled time would slow down as the scale nears zero; here the scale must
    // get there within 0.5 s.
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // all the way to a stop
}

}  // namespace
