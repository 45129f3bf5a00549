/*
 * Checks the walking bob of the camera on two levels. The plain tests parse small JSON texts and
 * advance a bob by hand, so offsets can be worked out from the curves. The rig test loads a level
 * and sets the walker's flags itself to see the authored bob arrive in the camera's height.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Rigidbody.h"
#include "player/camera/CameraBob.h"
#include "tests/player/PlayerInputTestWorld.h"

namespace {

// Sideways the view swings once per cycle while it dips twice. Both curves are 0 at phases 0 and
// 0.5, so these are the places where the view can rest level.
constexpr const char* kBob = R"({
  "side": [[0, 0], [0.25, 1], [0.5, 0], [0.75, -1], [1, 0]],
  "vertical": [[0, 0], [0.25, -1], [0.5, 0], [0.75, -1], [1, 0]],
  "gaits": {"walk": {"cyclesPerSecond": 1, "position": [0.1, 0.2], "angles": [1, 2, 3]},
            "sprint": {"cyclesPerSecond": 2, "position": [0.2, 0.4], "angles": [2, 4, 6]},
            "crouch": {"cyclesPerSecond": 0.5, "position": [0.05, 0.1], "angles": [0.5, 1, 1.5]}}})";

TEST(CameraBobTest, TheCurvesDriveTheOffsetsAndStandingStillSettlesAtTheNextRest) {
    CameraBob bob;
    std::string error;
    ASSERT_TRUE(bob.Parse(kBob, error)) << error;
    // 0.25 s at one cycle per second is phase 0.25, where side is 1 and vertical is -1. Scaled by
    // the walk's 0.1 and 0.2 this gives x 0.1 and y -0.2.
    bob.Advance(true, CameraBob::GaitKind::Walk, 0.25f);
    EXPECT_NEAR(bob.Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(bob.Position().y, -0.2f, 1e-5f);
    EXPECT_NEAR(bob.Angles().z, 3.0f, 1e-5f);
    bob.Advance(true, CameraBob::GaitKind::Sprint, 0.125f);  // a quarter cycle more at the sprint rate
    EXPECT_NEAR(bob.phase(), 0.5f, 1e-5f);
    EXPECT_NEAR(bob.Position().y, 0.0f, 1e-5f);
    // This leaves the phase at 0.6, in mid-step. The idle second that follows carries it on to the
    // end of the cycle, which reads as phase 0 again.
    bob.Advance(true, CameraBob::GaitKind::Walk, 0.1f);
    for (int i = 0; i < 60; ++i)
        bob.Advance(false, CameraBob::GaitKind::Walk, 1.0f / 60.0f);
    EXPECT_NEAR(bob.phase(), 0.0f, 1e-5f) << "the step under way finishes and the view rests level";
    EXPECT_NEAR(bob.Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(bob.Position().y, 0.0f, 1e-5f);
}

TEST(CameraBobTest, AWrongFileIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason must occur inside the error text, so a message has to name the part that failed.
    // In the third case the key at 0.4 follows the one at 0.5.
    for (const Case& c :
         {Case{"[1, 2]", "not a bob file"}, Case{"{\"side\": [[0, 0]]}", "side"},
          Case{R"({"side": [[0, 0], [0.5, 1], [0.4, 0]], "vertical": [[0, 0], [1, 0]]})", "rise"},
          Case{R"({"side": [[0, 0], [1, 0]], "vertical": [[0, 0], [1, 0]], "gaits": {"walk": {}}})", "walk"},
          Case{R"({"side": [[0, 0], [1, 0]], "vertical": [[0, 0], [1, 0]], "gaits": []})", "gaits"},
          Case{"[[[[[[[[[[[[]]]]]]]]]]]]", "not a bob file"}}) {
        SCOPED_TRACE(c.json);
        // A new bob for each case, so loaded() tells about this parse alone.
        CameraBob bob;
        std::string error;
        EXPECT_FALSE(bob.Parse(c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(bob.loaded());
    }
}

class CameraBobRigTest : public PlayerInputTestWorld {};

TEST_F(CameraBobRigTest, TheAuthoredBobMovesTheEyeWhileWalkingAndNotWhileStanding) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    ASSERT_TRUE(Camera().bob.loaded()) << "the authored file loads";
    // A kinematic body is not moved by the physics, so a change in the eye's height comes from the
    // bob.
    if (auto* rigidbody = player->GetComponent<Rigidbody>()) rigidbody->SetIsKinematic(true);
    Walker().SetEnabled(false);  // the test says when the player walks, on the ground
    Walker().grounded = true;
    world.RunFor(1.0);
    const float rest = Camera().transform().position().y;
    Walker().moving = true;
    // The lowest point of a whole second is kept because the moment of the dip depends on the
    // authored curves.
    float lowest = rest;
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1);
        lowest = std::min(lowest, Camera().transform().position().y);
    }
    EXPECT_LT(lowest, rest - 0.02f) << "the step dips the eye";
    Walker().moving = false;
    // Two seconds leave time for the step under way to finish before the height is compared with
    // the rest.
    world.RunFor(2.0);
    EXPECT_NEAR(Camera().transform().position().y, rest, 1e-3f);
}

}  // namespace
