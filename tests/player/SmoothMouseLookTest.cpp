/*
 * Checks how look input turns into pitch and yaw, and how the view's transform then follows those
 * angles. A test writes the angles and recoil straight into the mouse look, feeds one frame of
 * input through Turn, and reads the angle fields at once or the transform after time has passed
 * for smoothing. LoadLevel must run first, as it creates the player that all the helpers reach
 * through.
 */
#include <gtest/gtest.h>

#include "platform/input/Cursor.h"
#include "player/camera/SmoothMouseLook.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

// Without bindings the input's look fields stay as the test writes them.
class SmoothMouseLookTest : public PlayerTestWorld {
protected:
    void LoadLevel() {
        Load(LevelSelectionNew::ASSAULT);
        world.RunFrames(1);
        // At a sensitivity of 1 a unit of look input is one degree, so the expected angles below
        // can be added up by hand.
        Look().sensitivityAmt = 1.0f;
    }
    SmoothMouseLook& Look() { return *player->MouseLookComponent; }
    Transform& View() { return Look().transform(); }
    void Turn(float lookX, float lookY) {
        Input().lookX = lookX;
        Input().lookY = lookY;
        world.RunFrames(1);
        // The input is cleared after its frame, otherwise a later wait for the smoothing would
        // keep turning the view.
        Input().lookX = Input().lookY = 0.0f;
    }
};

TEST_F(SmoothMouseLookTest, PitchStopsAtTheLimitLessRecoilAndRecoilAtTheLimitFoldsIn) {
    LoadLevel();
    Look().rotationY = 81.5f;
    Look().recoilY = 3.0f;
    // The pitch would be 81.5 + 1 = 82.5, but 85 - 3 leaves room for 82; pitch and recoil together
    // then sit exactly on 85.
    Turn(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, 82.0f) << "85 less the recoil";
    EXPECT_FLOAT_EQ(Look().inputY, 85.0f);
    EXPECT_FLOAT_EQ(Look().recoilY, 3.0f) << "kept as an offset";

    // Recoil that would itself pass the limit joins the pitch, so its recovery cannot drag the view down.
    Look().rotationY = 80.0f;
    Look().recoilY = 84.5f;
    Turn(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(Look().recoilY, 0.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, 85.0f);

    // With no recoil the lower limit is the full 85 degrees.
    Look().rotationY = 0.0f;
    Look().recoilY = 0.0f;
    Turn(0.0f, -200.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, -85.0f);
}

TEST_F(SmoothMouseLookTest, YawWrapsByItsSignAndReportsTheChange) {
    LoadLevel();
    Look().rotationX = 350.0f;
    // 350 + 20 = 370 wraps to 10, while the reported change stays 20 and not the jump of -340.
    Turn(20.0f, 0.0f);
    EXPECT_FLOAT_EQ(Look().rotationX, 10.0f);
    EXPECT_FLOAT_EQ(Look().horizontalDelta, 20.0f);
    // 10 - 30 = -20 is kept negative, since a full turn is taken off only beyond 360 either way;
    // likewise -370 becomes -10.
    Turn(-30.0f, 0.0f);
    EXPECT_FLOAT_EQ(Look().rotationX, -20.0f);
    EXPECT_FLOAT_EQ(Look().horizontalDelta, -30.0f);
    EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(-370.0f, -360.0f, 360.0f), -10.0f);
}

TEST_F(SmoothMouseLookTest, UpRaisesTheViewUnlessInvertedAndDeadZoneAimingFreezesIt) {
    LoadLevel();
    Turn(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, 10.0f);
    world.RunFor(1.0);
    // A pitch of 10 degrees gives a forward y of sin 10°, about 0.17, so 0.15 asks for a nearly
    // finished turn.
    EXPECT_GT(View().forward().y, 0.15f) << "looking up";
    Look().invertVerticalLook = true;
    // The same input now counts downwards and takes the 10 degrees back to 0.
    Turn(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, 0.0f);
    Look().dzAiming = true;
    Turn(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(Look().rotationX, 0.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, 0.0f);
}

TEST_F(SmoothMouseLookTest, APlacementShowsAtOnceWhileLookingSmooths) {
    LoadLevel();
    world.RunFor(0.5);
    Look().rotationX = 90.0f;
    Look().playerMovedTime = Time::time;
    world.RunFrames(1);
    EXPECT_NEAR(View().forward().x, 1.0f, 1e-4f) << "a forced placement is not smoothed";

    // The wait lets the forced placement pass, so the next turn is smoothed again.
    world.RunFor(0.5);
    Look().rotationX = 180.0f;
    world.RunFrames(1);
    const Vector3 forward = View().forward();
    // Yaw 90 faces +x and yaw 180 faces -z; after one frame the view must have left the first
    // without having reached the second.
    EXPECT_GT(forward.x, 0.1f) << "part of the way only";
    EXPECT_LT(forward.z, -0.1f);
    world.RunFor(1.0);
    EXPECT_NEAR(View().forward().z, -1.0f, 1e-3f);
}

TEST_F(SmoothMouseLookTest, APauseFreesTheCursorAndHoldsTheView) {
    LoadLevel();
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible);
    const Quaternion before = View().rotation();
    Time::timeScale = 0.0f;
    Turn(30.0f, 0.0f);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible);
    EXPECT_FLOAT_EQ(Look().rotationX, 0.0f);
    EXPECT_NEAR(Quaternion::Angle(before, View().rotation()), 0.0f, 1e-3f);
    Time::timeScale = 1.0f;
    world.RunFrames(1);
    EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
}

TEST_F(SmoothMouseLookTest, ForceLookAtMakesThePointTheNewBase) {
    LoadLevel();
    Look().rotationX = 40.0f;
    Look().rotationY = 10.0f;
    world.RunFor(0.5);
    const Vector3 point = View().position() + Vector3(-5.0f, 1.0f, 0.0f);
    // The angles restart at zero while the view keeps facing the point, so later input is measured
    // from this direction. A dot product above 0.999 allows under 3 degrees of error.
    Look().ForceLookAt(point);
    EXPECT_FLOAT_EQ(Look().rotationX, 0.0f);
    EXPECT_FLOAT_EQ(Look().rotationY, 0.0f);
    world.RunFor(1.0);
    const Vector3 toPoint = (point - View().position()).normalized();
    EXPECT_GT(Vector3::Dot(View().forward(), toPoint), 0.999f) << "the view stays on the point";
    EXPECT_GT(Vector3::Dot(player->mainCamTransform->forward(), toPoint), 0.999f);
}

}  // namespace
