/*
 * Runs larger scene helpers through their whole course in a TestWorld: timers, a pickup, a
 * following camera, mesh combining, ropes and joints. Each test builds the few objects a helper
 * needs, sets it going by activation, by frames or by a direct Update call, and reads the result
 * from the scene. Several helpers keep static state, such as the countdown's time and flags and
 * the ropes' shared container, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/GameManager.h"
#include "campaign/environment/CountDown.h"
#include "campaign/environment/Crate.h"
#include "campaign/environment/DistanceJoint3D.h"
#include "campaign/environment/MeshCombiner.h"
#include "campaign/environment/RopeRoot.h"
#include "campaign/environment/SceneMovers.h"
#include "campaign/environment/SceneTimers.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Environment;

class SceneUtilitiesTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(SceneUtilitiesTest, TheCountdownReadsMinutesAndCappedSecondsThenShowsItsFinalScreen) {
    GameObject& panel = GameObject::Create("Countdown");
    auto& label = GameObject::Create("Label").AddComponent<Text>();
    GameObject& final = GameObject::Create("Final Win Screen");
    final.SetActive(false);
    auto& countdown = panel.AddComponent<CountDown>();
    countdown.text = &label;
    countdown.finalWinScreen = &final;
    world.RunFrames(1);
    // After one frame slightly less than 5 s is left, so the label has to round the seconds rather
    // than cut them off.
    EXPECT_EQ(label.text(), "0:05") << "started with 5 s";
    EXPECT_FALSE(CountDown::stop);

    // Update takes one deltaTime off before it writes the label, so adding it here leaves exactly
    // 59.6 s. That would round to 60, and the cap keeps it at 59.
    CountDown::timeLeft = 59.6f + Time::deltaTime;
    countdown.Update();
    EXPECT_EQ(label.text(), "0:59") << "seconds capped before they round up to 60";
    CountDown::timeLeft = 61.0f + Time::deltaTime;
    countdown.Update();
    EXPECT_EQ(label.text(), "1:01");

    // Half a frame's time is left, so this Update crosses zero. It sets stop and shows 0:00, but
    // the panel stays up until the next frame, which swaps it for the final screen.
    CountDown::timeLeft = 0.5f * Time::deltaTime;
    countdown.Update();
    EXPECT_EQ(label.text(), "0:00");
    EXPECT_TRUE(CountDown::stop);
    EXPECT_TRUE(panel.activeSelf());
    world.RunFrames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(final.activeSelf());
    EXPECT_TRUE(CountDown::finalState);
}

TEST_F(SceneUtilitiesTest, TimersThatHideTheirObjectAreCancelledWhenSwitchedOff) {
    struct Case {
        const char* name;
        // A plain function pointer lets each row add its own component type and return it as a
        // Behaviour, which is enough to switch it off later.
        Behaviour& (*add)(GameObject&);
        float wait;
    };
    const std::vector<Case> cases = {
        {"DestroyAfterTime", [](GameObject& o) -> Behaviour& { return o.AddComponent<DestroyAfterTime>(); },
         0.3f},
        {"DestroyAfterTimer",
         [](GameObject& o) -> Behaviour& {
             auto& timer = o.AddComponent<DestroyAfterTimer>();
             timer.time = 1.0f;
             return timer;
         },
         1.0f},
        {"DisablePanel", [](GameObject& o) -> Behaviour& { return o.AddComponent<DisablePanel>(); }, 3.0f},
    };
    for (const Case& c : cases) {
        // Made switched off, so the timers start with their authored times.
        GameObject& kept = GameObject::Create(c.name);
        kept.SetActive(false);
        Behaviour& keptTimer = c.add(kept);
        GameObject& hidden = GameObject::Create(c.name);
        hidden.SetActive(false);
        c.add(hidden);
        kept.SetActive(true);
        hidden.SetActive(true);
        // For a wait of 1 s: both timers run 0.5 s, then one is switched off, then another 1 s
        // passes. At 1.5 s the running timer has hidden its object, while the cancelled one must
        // not have.
        world.RunFor(c.wait * 0.5);
        keptTimer.SetEnabled(false);
        world.RunFor(c.wait);
        EXPECT_TRUE(kept.activeSelf()) << c.name << ": switched off before its time";
        EXPECT_FALSE(hidden.activeSelf()) << c.name;
    }
}

TEST_F(SceneUtilitiesTest, ADeathSceneShowsOneOfItsFirstFiveCamerasHoweverManyItHas) {
    // The counts cover no camera, fewer than the limit, the limit itself and more than the limit.
    // The pick is random, so each count is tried six times.
    for (const int cameras : {0, 1, 3, 5, 8}) {
        for (int round = 0; round < 6; ++round) {
            GameObject& scene = GameObject::Create("Dead Scene");
            scene.SetActive(false);
            auto& death = scene.AddComponent<Environment::DestroyImmediate>();
            // Long enough that the scene's own timer cannot end it during the single frame that is
            // checked.
            death.time = 10.0f;
            death.cameraEnable = true;
            std::vector<GameObject*> made;
            for (int i = 0; i < cameras; ++i) {
                GameObject& camera = GameObject::Create("Camera " + std::to_string(i));
                camera.SetActive(false);
                death.cameraObjects.emplace_back(&camera);
                made.push_back(&camera);
            }
            scene.SetActive(true);
            world.RunFrames(1);
            int shown = 0;
            for (int i = 0; i < cameras; ++i) {
                if (!made[std::size_t(i)]->activeSelf()) continue;
                ++shown;
                EXPECT_LT(i, DestroyImmediate::kCameraChoices) << cameras << " cameras";
            }
            EXPECT_EQ(shown, cameras > 0 ? 1 : 0) << cameras << " cameras";
            for (GameObject* camera : made)
                Object::Destroy(camera);
            Object::Destroy(&scene);
            // A frame after the destroys clears this round's objects away before the next round
            // makes its own.
            world.RunFrames(1);
        }
    }
}

TEST_F(SceneUtilitiesTest, TheSecretCrateIsFoundOnceByThePlayerOnly) {
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    auto& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    GameObject& crate = GameObject::Create("Secret Crate");
    crate.AddComponent<BoxCollider>().SetIsTrigger(true);
    crate.AddComponent<Crate>();
    // The walker starts at x = -3 and moves at 6 m/s for 1 s, ending near x = 3, so it passes
    // right through the crate at the origin. Gravity is off to keep it level. Enemy and player
    // take the same path, so just the tag can make the difference.
    auto walkIn = [&](const char* tag) {
        GameObject& walker = GameObject::Create(tag);
        walker.tag = tag;
        walker.transform().SetPosition({-3.0f, 0.0f, 0.0f});
        walker.AddComponent<BoxCollider>();
        auto& body = walker.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({6.0f, 0.0f, 0.0f});
        world.RunFor(1.0);
        Object::Destroy(&walker);
        world.RunFrames(1);
    };
    walkIn("Enemy");
    EXPECT_TRUE(crate.activeSelf()) << "only the player finds it";
    EXPECT_EQ(manager.objectiveStats[AssaultLevels::isCollectDrop], 0);
    walkIn("Player");
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_EQ(manager.objectiveStats[AssaultLevels::isCollectDrop], 1);
    Time::timeScale = 1.0f;
    // Showing and hiding the crate again must not count a second find.
    crate.SetActive(true);
    crate.SetActive(false);
    EXPECT_EQ(manager.objectiveStats[AssaultLevels::isCollectDrop], 1);
}

TEST_F(SceneUtilitiesTest, TheMapCameraWaitsForATaggedPlayerThenStandsHighOverHim) {
    GameObject& camera = GameObject::Create("Mini Camera");
    camera.transform().SetPosition({1.0f, 2.0f, 3.0f});
    camera.AddComponent<MiniCamera>();
    world.RunFrames(3);
    EXPECT_EQ(camera.transform().position(), Vector3(1.0f, 2.0f, 3.0f)) << "no player: it stays";
    // The player appears after the camera has already run three frames, so the camera has to go on
    // looking for him instead of searching once at its start.
    GameObject& player = GameObject::Create("Player");
    player.tag = "Player";
    player.transform().SetPosition({10.0f, 1.0f, -4.0f});
    world.RunFrames(2);
    // x and z come from the player, while y is kHeight itself and not kHeight added to the
    // player's height of 1.
    EXPECT_EQ(camera.transform().position(), Vector3(10.0f, MiniCamera::kHeight, -4.0f));
}

TEST_F(SceneUtilitiesTest, TheMeshCombinerDrawsItsPartsAsOneMeshInItsOwnPlace) {
    GameObject& prop = GameObject::Create("Prop");
    // Far from the origin on purpose: vertices left in world space would come out near x = 50
    // instead of close to 0.
    prop.transform().SetPosition({50.0f, 0.0f, 0.0f});
    prop.SetActive(false);
    std::vector<GameObject*> parts;
    std::size_t vertices = 0;
    for (int i = 0; i < 2; ++i) {
        GameObject& part = CreatePrimitiveObject(PrimitiveType::Box, Color::white, "Part");
        part.transform().SetParent(&prop.transform(), false);
        // The parts sit at local x = 0 and x = 3, so the farthest vertex is 3 m plus half a box,
        // which is under the 4 m limit below.
        part.transform().SetLocalPosition({float(i) * 3.0f, 0.0f, 0.0f});
        vertices += part.GetComponent<MeshFilter>()->mesh->vertices().size();
        parts.push_back(&part);
    }
    prop.AddComponent<MeshCombiner>();
    prop.SetActive(true);
    world.RunFrames(1);
    EXPECT_TRUE(prop.activeSelf());
    for (GameObject* part : parts)
        EXPECT_FALSE(part->activeSelf());
    const MeshFilter* own = prop.GetComponent<MeshFilter>();
    ASSERT_TRUE(own && own->mesh);
    ASSERT_EQ(own->mesh->vertices().size(), vertices);
    float farthest = 0.0f;
    for (const Vector3& v : own->mesh->vertices())
        farthest = std::max(farthest, std::abs(v.x));
    EXPECT_LT(farthest, 4.0f) << "the parts sit in the prop's own space, not 50 m off";
    EXPECT_NE(prop.GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(SceneUtilitiesTest, ARopeHangsABodyFromEachBoneInOneSharedContainer) {
    GameObject& rope = GameObject::Create("Rope");
    rope.SetActive(false);
    Transform* parent = &rope.transform();
    // Each bone becomes the parent of the next, 0.5 m further down, which makes a chain and not
    // three siblings.
    for (const char* name : {"Bone 1", "Bone 2", "Bone 3"}) {
        GameObject& bone = GameObject::Create(name);
        bone.transform().SetParent(parent, false);
        bone.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        parent = &bone.transform();
    }
    auto& root = rope.AddComponent<RopeRoot>();
    rope.SetActive(true);
    ASSERT_TRUE(RopeRoot::RigidBodyContainer);
    EXPECT_EQ(RopeRoot::RigidBodyContainer->name, RopeRoot::kContainerName);
    // The bodies lie flat under the container, in bone order, although the bones are nested. The
    // rope object itself gets none.
    ASSERT_EQ(RopeRoot::RigidBodyContainer->transform().childCount(), 3);
    ASSERT_EQ(root.CopySource.size(), 3u);
    const Transform& second = *RopeRoot::RigidBodyContainer->transform().GetChild(1);
    EXPECT_EQ(second.gameObject().name, "Bone 2");
    const auto* joint = second.gameObject().GetComponent<DistanceJoint3D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->Distance, 0.5f, 1e-5f);
    // The rope has already given the joint its length, so the joint must not measure it again at
    // its start.
    EXPECT_FALSE(joint->DetermineDistanceOnStart);
    world.RunFor(1.0);
    // CopySource and CopyDestination are matched by index: the body moves under physics and the
    // bone with the same index takes over its position.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_LT(Vector3::Distance(root.CopyDestination[i]->position(), root.CopySource[i]->position()),
                  1e-4f)
            << "bone " << i << " follows its body";

    // RigidBodyContainer is static, so it can be destroyed while ropes still come and go. The
    // second rope must notice that and make a new one, holding just its own single body.
    Object::Destroy(RopeRoot::RigidBodyContainer.get());
    world.RunFrames(1);
    GameObject& another = GameObject::Create("Rope 2");
    GameObject& bone = GameObject::Create("Knot");
    bone.transform().SetParent(&another.transform(), false);
    another.AddComponent<RopeRoot>();
    ASSERT_TRUE(RopeRoot::RigidBodyContainer) << "made again once gone";
    EXPECT_EQ(RopeRoot::RigidBodyContainer->transform().childCount(), 1);
}

TEST_F(SceneUtilitiesTest, ADistanceJointPullsItsBodyBackToItsLength) {
    GameObject& anchor = GameObject::Create("Anchor");
    anchor.transform().SetPosition({0.0f, 10.0f, 0.0f});
    GameObject& weight = GameObject::Create("Weight");
    weight.SetActive(false);
    weight.transform().SetPosition({0.0f, 7.0f, 0.0f});
    weight.AddComponent<Rigidbody>();
    auto& joint = weight.AddComponent<DistanceJoint3D>();
    joint.ConnectedRigidbody = &anchor.transform();
    weight.SetActive(true);
    world.RunFrames(1);
    // 10 - 7 = 3 m. The tolerance allows for the little the weight may have fallen during the
    // first frame.
    EXPECT_NEAR(joint.Distance, 3.0f, 0.05f) << "measured at its start";
    // Shortening the joint leaves the weight a metre too far away, so it has to be pulled up
    // against gravity to about y = 8.
    joint.Distance = 2.0f;
    world.RunFor(2.0);
    EXPECT_NEAR(Vector3::Distance(weight.transform().position(), anchor.transform().position()), 2.0f, 0.3f);
}

}  // namespace
