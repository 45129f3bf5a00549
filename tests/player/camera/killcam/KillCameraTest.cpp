/*
 * Checks the camera that flies to the last enemy's struck part, and the fake muzzle that sprays
 * shots while it watches. KillCameraTest builds a player, a look and a target, starts the camera
 * as a finish would, and follows it from flight to arrival to the moment the look is handed back.
 * FakeFireTest runs the muzzle alone against a wall. Time is the thread between them: the flight
 * and the watch run on real time, while shots are spaced in game time and so thin out when the
 * game slows.
 */
#include <gtest/gtest.h>

#include <set>

#include "campaign/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/camera/killcam/FakeFire.h"
#include "player/camera/killcam/KillCamera.h"
#include "player/camera/killcam/KillCameraRig.h"
#include "tests/support/TestWorld.h"

namespace {

// A campaign level whose player has a look and a body, its kill camera at the origin, and the last
// enemy's struck part 30 m ahead.
class KillCameraTest : public ::testing::Test {
protected:
    TestWorld world;
    KillCamera* camera = nullptr;
    SmoothMouseLook* look = nullptr;
    FPSPlayer* player = nullptr;
    GameObject* target = nullptr;

    void SetUp() override {
        SceneManager::RegisterScene("KillCameraTest", [] {});
        ASSERT_TRUE(world.LoadScene("KillCameraTest"));
        auto& level = GameObject::Create("GameManager").AddComponent<GameManager>();
        GameObject& eye = GameObject::Create("FPS Camera");
        eye.SetActive(false);
        look = &eye.AddComponent<SmoothMouseLook>();
        // The look begins switched off, so finding it on later shows that it was given back during
        // the test.
        look->SetEnabled(false);
        eye.SetActive(true);
        GameObject& body = GameObject::Create("FPS Player");
        body.SetActive(false);
        player = &body.AddComponent<FPSPlayer>();
        player->SetEnabled(false);
        body.SetActive(true);
        level.fpsCamera = look;
        level.fpsPlayer = player;
        camera = &KillCameraRig::Build(Vector3::zero);
        target = &GameObject::Create("Enemy Head");
        target->transform().SetPosition({0.0f, 0.0f, 30.0f});
        world.RunFrames(1);
    }

    // What the last enemy's finish does.
    void Start() {
        // The target goes in before the component is switched on, so the flight has somewhere to
        // go from its first frame.
        camera->target_1 = &target->transform();
        camera->gameObject().SetActive(true);
        camera->killCamera->SetEnabled(true);
        camera->SetEnabled(true);
    }
};

TEST_F(KillCameraTest, ItFliesOnRealTimeToJustAboveThePartThenSlowsTheGameAndGivesTheLookBack) {
    Time::timeScale = 0.5f;  // real time moves it however slow the game runs
    Start();
    world.RunFor(0.5);
    // Ten metres in half a real second; at a time scale of 0.5, a flight on game time would have
    // had only a quarter of a second to move.
    EXPECT_NEAR(camera->transform().position().z, 10.0f, 0.5f);
    EXPECT_FALSE(look->enabled()) << "the player's look is held";
    // The flag marks arrival rather than movement: it is false all through the flight and turns
    // true once the camera is within reach of the part.
    EXPECT_FALSE(camera->moveForward);
    ASSERT_TRUE(world.RunUntil([&] { return camera->moveForward; }, 2.0));
    EXPECT_TRUE(camera->_fakeFire->enabled());
    EXPECT_EQ(camera->_fakeFire->target.get(), &target->transform());
    EXPECT_TRUE(player->bulletTimeActive);
    const Vector3 arrived = camera->transform().position();
    EXPECT_LT(Vector3::Distance(arrived, target->transform().position()), 2.5f);
    world.RunFor(1.0);
    EXPECT_EQ(camera->transform().position(), arrived) << "within reach the flight ends";
    EXPECT_GT(camera->transform().forward().z, 0.0f) << "watching the part";
    // With the second already run this makes 4.9 s since arrival, just short of the 5 s watch; the
    // 0.2 s below carries it past the end.
    world.RunFor(3.9);
    EXPECT_TRUE(camera->enabled());
    world.RunFor(0.2);
    EXPECT_FALSE(camera->enabled()) << "5 real seconds after arrival";
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(camera->_fakeFire->enabled());
    EXPECT_TRUE(camera->killCamera->enabled()) << "its camera stays on";
}

TEST_F(KillCameraTest, ThePartGoneDuringTheFlightGivesTheLookBackAtOnce) {
    Start();
    // Losing the target destroys the whole rig, so its end is read through a Ref, and camera must
    // not be used after that frame.
    Ref<GameObject> rig = &camera->gameObject();
    world.RunFor(0.3);
    ASSERT_FALSE(look->enabled());
    Object::DestroyImmediate(target);
    world.RunFrames(1);
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(rig);
}

// A wall 10 m ahead of a fake muzzle that looks at its target on the wall.
class FakeFireTest : public ::testing::Test {
protected:
    TestWorld world;
    FakeFire* fire = nullptr;

    void SetUp() override {
        SceneManager::RegisterScene("FakeFireTest", [] {});
        ASSERT_TRUE(world.LoadScene("FakeFireTest"));
        GameObject& wall = GameObject::Create("Wall");
        wall.transform().SetPosition({0.0f, 0.0f, 10.0f});
        wall.AddComponent<BoxCollider>().SetSize({20.0f, 20.0f, 0.2f});
        Physics::SyncTransforms();
        fire = &GameObject::Create("Fake Muzzle").AddComponent<FakeFire>();
        fire->target = &GameObject::Create("Target").transform();
        // The wall is centred at 10 m and 0.2 m thick, so its near face, where the target sits, is
        // at 9.9 m.
        fire->target->SetPosition({0.0f, 0.0f, 9.9f});
        world.RunFrames(1);
    }

    // Counts shots by the distinct values nextTimeToFire takes, looking once a frame at 60 frames
    // a second. Two shots within one frame would count as one, and the value standing at the start
    // counts too, hence the tolerance of one in the caller.
    int ShotsIn(double realSeconds) {
        std::set<float> shots;
        const int frames = static_cast<int>(realSeconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1);
            shots.insert(fire->nextTimeToFire);
        }
        return static_cast<int>(shots.size());
    }
};

TEST_F(FakeFireTest, ShotsAreTimedInGameTimeSoBulletTimeThinsThem) {
    struct RateCase {
        float timeScale;
        int shots;  // in one real second, at 20 a second of game time
    };
    // Shots at 20 a second are 0.05 s apart, which is ten of these steps.
    Time::fixedDeltaTime = 0.005f;  // fine steps, so each shot falls on its time
    // At a time scale of 0.35, one real second holds 0.35 s of game time, so 20 x 0.35 = 7 shots.
    for (const RateCase c : {RateCase{1.0f, 20}, RateCase{0.35f, 7}}) {
        Time::timeScale = c.timeScale;
        EXPECT_NEAR(ShotsIn(1.0), c.shots, 1) << c.timeScale;
    }
}

TEST_F(FakeFireTest, ShotsSprayAboutTheTargetAndAMissLeavesTheMuzzleAsItWas) {
    for (int i = 0; i < 30; ++i) {
        world.RunFrames(1);
        EXPECT_LE(Vector3::Angle(fire->transform().forward(), Vector3::forward), 3.5f * 1.5f);
    }
    // With the wall's collider off, the muzzle's shots have nothing to strike. The half second
    // below has room for about ten of them, and none may leave the rotation changed.
    GameObject::Find("Wall")->GetComponent<BoxCollider>()->SetEnabled(false);
    const Quaternion before = fire->transform().rotation();
    world.RunFor(0.5);
    EXPECT_EQ(fire->transform().rotation(), before);
}

}  // namespace
