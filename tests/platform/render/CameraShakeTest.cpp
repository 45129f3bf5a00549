/*
 * Checks that a camera shake is laid over the pose after game code has run and is taken off again
 * before the next Update, so that game code does not meet it. The fixture hangs a camera with a
 * known local rest pose under a displaced parent, and the tests start shakes, step frames and
 * compare the pose with that rest pose plus the reported offsets. Follower plays the part of game
 * code that moves the camera while it shakes. Further tests cover how shakes add up, their
 * seeding, disabling, and the limit on shakes at one time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/CameraShake.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// Game code that places the camera each Update: absolutely along a path, and by turning what is there.
class Follower : public Behaviour {
public:
    int frames = 0;
    bool sawShake = false;
    // The position last written by Update: after three updates, x is 0.03. Before the first Update
    // it does not describe the camera, which is still at its rest pose.
    Vector3 Expected() const { return {0.01f * static_cast<float>(frames), 1.6f, 0}; }
    void Update() override {
        // Looks at the pose before moving it, so a shake left on from the previous frame shows up
        // here. The first Update is skipped because nothing has been written yet.
        if (frames > 0 && !(transform().localPosition() == Expected())) sawShake = true;
        // Counting before the write makes Expected() the new position, and it stays the right
        // answer for a test that reads it after the frame.
        ++frames;
        transform().SetLocalPosition(Expected());
        // A relative turn builds on what it finds, so any shake left in the rotation would stay in
        // it for good, whereas the position is overwritten each frame.
        transform().Rotate({0, 1, 0});
    }
};

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        GameObject& rig = GameObject::Create("Player");
        // With the parent away from the origin, local and world positions differ, so mixing up the
        // two would fail the comparisons.
        rig.transform().SetPosition({5, 0, 5});
        camera.transform().SetParent(&rig.transform(), false);
        camera.transform().SetLocalPosition(restPosition);
        camera.transform().SetLocalRotation(restRotation);
    }

    // The offsets of each frame for `seconds`.
    std::vector<Vector3> Record(CameraShake& shake, double seconds) {
        std::vector<Vector3> offsets;
        // Frames run at 60 a second. Adding a half rounds to the nearest count, so 1.05 seconds
        // gives 63 frames even if the product falls slightly below 63.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            world.RunFrames(1);
            offsets.push_back(shake.positionOffset());
        }
        return offsets;
    }

    // Members are initialised in the order they are declared, so the world must stand before the
    // camera that is created in it.
    TestWorld world;
    GameObject& camera = GameObject::Create("Main Camera");
    const Vector3 restPosition{0.1f, 1.6f, -0.3f};
    const Quaternion restRotation = Quaternion::Euler(10, 20, 0);
};

TEST_F(CameraShakeTest, AShakeFadesInThenOutAndLeavesThePoseExactlyAsItWas) {
    CameraShake& shake = camera.AddComponent<CameraShake>();
    const ShakeHandle handle = shake.ShakeOnce(8, 4, 0.1f, 1.0f);
    ASSERT_TRUE(handle);
    world.RunFrames(1);
    const float first = shake.positionOffset().magnitude();
    // The shake lasts 0.1 + 1.0 seconds, 66 frames. One frame plus these 63 stop just short of its
    // end, so the last offset is small but the shake is still running; the three frames run later
    // take it past the end.
    const std::vector<Vector3> offsets = Record(shake, 1.05);
    float largest = 0;
    int moving = 0;
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        largest = Mathf::Max(largest, offsets[i].magnitude());
        // Adds one for each frame whose offset differs from the one before; 63 offsets give 62
        // comparisons.
        moving += !(offsets[i] == offsets[i - 1]);
    }
    EXPECT_LT(first, largest * 0.5f) << "it grows over the fade-in";
    EXPECT_GT(largest, 0.05f);
    // Half of 8 times 0.15 allows 0.6 on each axis, and the square root of 3 stretches that to the
    // diagonal, about 1.04.
    EXPECT_LT(largest, 0.5f * 8 * 0.15f * Mathf::Sqrt(3)) << "within magnitude times influence";
    EXPECT_GT(moving, 55) << "the noise moves every frame";
    EXPECT_LT(offsets.back().magnitude(), largest * 0.1f) << "dying away";

    world.RunFrames(3);
    EXPECT_FALSE(shake.IsShaking(handle));
    EXPECT_EQ(shake.shakeCount(), 0);
    EXPECT_TRUE(shake.positionOffset() == Vector3::zero);
    const Transform& t = camera.transform();
    // Separate components are compared with plain float equality, so even a rounding error left by
    // adding and removing the offset would fail.
    EXPECT_EQ(t.localPosition().x, restPosition.x);
    EXPECT_EQ(t.localPosition().y, restPosition.y);
    EXPECT_EQ(t.localPosition().z, restPosition.z);
    EXPECT_EQ(t.localRotation().w, restRotation.w) << "bit for bit";
    EXPECT_EQ(t.localRotation().y, restRotation.y);
}

TEST_F(CameraShakeTest, TheOffsetIsOnThePoseBetweenLateUpdateAndTheNextFrameAndTurnsItToo) {
    CameraShake& shake = camera.AddComponent<CameraShake>();
    shake.ShakeOnce(8, 4, 0, 2);
    world.RunFrames(10);
    const Transform& t = camera.transform();
    EXPECT_TRUE(VectorNear(t.localPosition(), restPosition + shake.positionOffset(), 1e-6f));
    // The offset is in Euler degrees and multiplied on the right, so it turns the camera about its
    // own axes on top of the rest rotation.
    EXPECT_TRUE(SameRotation(t.localRotation(), restRotation * Quaternion::Euler(shake.rotationOffset())));
    EXPECT_GT(shake.rotationOffset().magnitude(), 0.1f) << "degrees: a turn, not only a move";
}

TEST_F(CameraShakeTest, ShakesAddUpAndAreSeededByTheirOwnGenerator) {
    // Three cameras with one seed draw the same noise; a shake of magnitude 0 draws it too but adds nothing.
    GameObject& second = GameObject::Create("Second");
    GameObject& third = GameObject::Create("Third");
    CameraShake& both = camera.AddComponent<CameraShake>();
    CameraShake& onlyFirst = second.AddComponent<CameraShake>();
    CameraShake& onlySecond = third.AddComponent<CameraShake>();
    const Random::State before = Random::GetState();
    both.ShakeOnce(8, 4, 0.1f, 1);
    both.ShakeOnce(3, 10, 0.3f, 0.5f);
    onlyFirst.ShakeOnce(8, 4, 0.1f, 1);
    // The silent shake keeps the generators in step. Without one on each camera, the 3-strong
    // shake on onlySecond would take the first draw instead of the second and no longer match its
    // twin on both.
    onlyFirst.ShakeOnce(0, 10, 0.3f, 0.5f);
    onlySecond.ShakeOnce(0, 4, 0.1f, 1);
    onlySecond.ShakeOnce(3, 10, 0.3f, 0.5f);
    // 55 frames are about 0.92 seconds: past the end of the shorter shake at 0.8, but before the
    // longer one ends at 1.1, so one remains in the count.
    for (int i = 0; i < 55; ++i) {
        world.RunFrames(1);
        ASSERT_TRUE(VectorNear(both.positionOffset(),
                               onlyFirst.positionOffset() + onlySecond.positionOffset(), 1e-5f))
            << "frame " << i;
        ASSERT_TRUE(VectorNear(both.rotationOffset(),
                               onlyFirst.rotationOffset() + onlySecond.rotationOffset(), 1e-4f));
    }
    EXPECT_EQ(both.shakeCount(), 1) << "the short one ended by itself";
    const Random::State after = Random::GetState();
    EXPECT_EQ(before.s0, after.s0) << "the game's random sequence is untouched";

    GameObject& other = GameObject::Create("Other seed");
    CameraShake& reseeded = other.AddComponent<CameraShake>();
    // The seed is changed before the first shake is started, so that shake already draws from the
    // new sequence.
    reseeded.randomSeed = 99;
    reseeded.ShakeOnce(8, 4, 0.1f, 1);
    world.RunFrames(1);
    EXPECT_FALSE(reseeded.positionOffset() == onlyFirst.positionOffset());
}

TEST_F(CameraShakeTest, GameCodeSeesAndMovesThePoseWithoutTheShake) {
    Follower& follower = camera.AddComponent<Follower>();
    CameraShake& shake = camera.AddComponent<CameraShake>();
    world.RunFrames(1);
    shake.ShakeOnce(8, 4, 0.1f, 0.5f);
    world.RunFrames(10);
    // Ten frames into a shake of 36, the pose read after the frame still carries the offset.
    EXPECT_FALSE(camera.transform().localPosition() == follower.Expected()) << "shaken for the picture";
    world.RunFrames(50);
    EXPECT_FALSE(follower.sawShake) << "each Update found the pose it left";
    EXPECT_EQ(shake.shakeCount(), 0);
    EXPECT_TRUE(camera.transform().localPosition() == follower.Expected());
    // 1 + 10 + 50 frames make 61 updates of one degree each. The turns add up about the camera's
    // own y axis, hence the product with the rest rotation.
    EXPECT_TRUE(
        SameRotation(camera.transform().localRotation(), restRotation * Quaternion::Euler(0, 61, 0), 1e-3f))
        << "every turn kept, no shake left over";
}

TEST_F(CameraShakeTest, AMoveAfterTheShakeWentOnIsKeptWhenItComesOff) {
    CameraShake& shake = camera.AddComponent<CameraShake>();
    shake.ShakeOnce(8, 4, 0, 0.5f);
    world.RunFrames(5);
    // Code after the shake (a later LateUpdate, an end-of-frame routine) steps the camera forward.
    camera.transform().SetLocalPosition(camera.transform().localPosition() + Vector3(0, 0, 1));
    camera.transform().Rotate({0, 0, 5});
    // The shake ends after 30 frames, so by now its offset has come off and what remains is the
    // rest pose with the two changes made by hand.
    world.RunFrames(60);
    EXPECT_TRUE(VectorNear(camera.transform().localPosition(), restPosition + Vector3(0, 0, 1), 1e-5f));
    // A turn made on the shaken pose comes back about its axis as the shake had turned it: near, not exact.
    EXPECT_TRUE(
        SameRotation(camera.transform().localRotation(), restRotation * Quaternion::Euler(0, 0, 5), 0.02f))
        << "a turn on top of the shaken pose is kept too";
}

TEST_F(CameraShakeTest, DisablingEndsEveryShakeAndADisabledShakerRefusesNewOnes) {
    CameraShake& shake = camera.AddComponent<CameraShake>();
    shake.ShakeOnce(8, 4, 0, 5);
    const ShakeHandle held = shake.ShakeOnce(8, 4, 0, 5);
    world.RunFrames(10);
    shake.SetEnabled(false);
    EXPECT_EQ(shake.shakeCount(), 0);
    EXPECT_FALSE(shake.IsShaking(held));
    // No frame has run since SetEnabled(false), so disabling itself must restore the pose.
    EXPECT_TRUE(camera.transform().localPosition() == restPosition) << "the offset comes off at once";
    EXPECT_FALSE(shake.ShakeOnce(8, 4, 0, 1)) << "refused";
    shake.SetEnabled(true);
    const ShakeHandle again = shake.ShakeOnce(8, 4, 0, 5);
    world.RunFrames(2);
    EXPECT_TRUE(shake.IsShaking(again));
    // A fade-out of zero seconds ends a shake that would otherwise run for five.
    shake.StartFadeOut(again, 0);
    world.RunFrames(2);
    EXPECT_FALSE(shake.IsShaking(again)) << "faded out at once";
    EXPECT_TRUE(camera.transform().localPosition() == restPosition);
}

TEST_F(CameraShakeTest, ShakingAllocatesNothingAndAFullListDropsTheOldest) {
    CameraShake& shake = camera.AddComponent<CameraShake>();
    const ShakeHandle oldest = shake.ShakeOnce(1, 4, 0.1f, 10);
    // These frames come before counting starts, so allocations made when the first shake is set up
    // are not measured.
    world.RunFrames(2);
    AllocationCounter::Start();
    // Adds kMaxShakes + 2 shakes to the one already running, three more than fit, so the list must
    // push out its oldest entries without allocating.
    for (int i = 1; i < CameraShake::kMaxShakes + 3; ++i) {
        shake.ShakeOnce(1, 4, 0.1f, 10);
        world.RunFrames(1);
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    EXPECT_EQ(shake.shakeCount(), CameraShake::kMaxShakes);
    EXPECT_FALSE(shake.IsShaking(oldest));
}

}  // namespace
