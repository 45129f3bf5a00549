/*
 * Covers the game pad's direction buttons read as axes, and the cursor state that game code asks
 * for. Both take effect at a frame step: the tests feed buttons or write the Cursor statics, run a
 * frame, and then read the result. For the cursor, a recording device takes the place of the
 * window, so the number of calls can be checked as well as their content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

class PadAxisAndCursorTest : public ::testing::Test {
protected:
    TestWorld world;
    InputSystem input;  // the authored bindings

    // Sends an event for all four direction buttons, pressed or released, so each call replaces
    // the whole held set. Hold({DpadUp}) after left and right therefore lets go of both, and
    // Hold({}) releases everything.
    void Hold(const std::vector<GamepadButton>& held) {
        for (GamepadButton b : {GamepadButton::DpadLeft, GamepadButton::DpadRight, GamepadButton::DpadUp,
                                GamepadButton::DpadDown})
            InputFeed::GamepadButtonEvent(b, std::find(held.begin(), held.end(), b) != held.end());
        world.RunFrames(1);
    }
};

TEST_F(PadAxisAndCursorTest, DpadButtonsReadAsWholeStepAxesAtOnce) {
    using B = GamepadButton;
    struct Case {
        std::vector<GamepadButton> held;
        float horizontal;
        float vertical;
    };
    // The rows run in order on one input system, so each also tests the change from the row before
    // it. The values are compared exactly after one frame, which a ramping axis would fail.
    const Case cases[] = {
        {{}, 0, 0},
        {{B::DpadRight}, 1, 0},
        {{B::DpadLeft}, -1, 0},
        {{B::DpadUp}, 0, 1},
        {{B::DpadDown, B::DpadLeft}, -1, -1},
        {{B::DpadLeft, B::DpadRight}, 0, 0},  // both ways cancel
        {{B::DpadUp}, 0, 1},
        {{}, 0, 0},  // back to 0 in the frame of release, with no fall-off
    };
    for (const Case& c : cases) {
        Hold(c.held);
        EXPECT_EQ(Input::GetAxis("DPadHorizontal"), c.horizontal) << c.held.size();
        EXPECT_EQ(Input::GetAxis("DPadVertical"), c.vertical) << c.held.size();
        EXPECT_EQ(Input::GetAxisRaw("DPadHorizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("DPadVertical"), c.vertical);
    }
}

TEST_F(PadAxisAndCursorTest, AnOnScreenAxisStrongerThanTheDpadWins) {
    Input::SetVirtualAxis("DPadHorizontal", -0.5f);
    Hold({GamepadButton::DpadRight});
    EXPECT_EQ(Input::GetAxis("DPadHorizontal"), 1.0f);
    // The on-screen value was set once and is still there under the button: 1 beats 0.5 in size,
    // and after the release -0.5 shows again.
    Hold({});
    EXPECT_EQ(Input::GetAxis("DPadHorizontal"), -0.5f);
}

// Keeps each Apply call with its arguments, so that a repeated call with the same state is noticed
// too.
class RecordingCursor : public CursorDevice {
public:
    std::vector<std::pair<CursorLockMode, bool>> calls;
    void Apply(CursorLockMode lockState, bool visible) override { calls.emplace_back(lockState, visible); }
};

TEST_F(PadAxisAndCursorTest, CursorChangesReachTheWindowAtTheNextInputPhaseOncePerChange) {
    RecordingCursor window;
    Cursor::SetDevice(&window);
    ASSERT_EQ(window.calls.size(), 1u) << "a new device gets the state at once";
    EXPECT_EQ(window.calls[0], std::make_pair(CursorLockMode::None, true));

    // These are plain static fields, so writing them calls nothing; the next frame compares them
    // with the applied state. Two fields changed together give a single Apply call.
    Cursor::lockState = CursorLockMode::Locked;
    Cursor::visible = false;
    EXPECT_EQ(Cursor::appliedLockState(), CursorLockMode::None) << "not before the next frame";
    world.RunFrames(1);
    EXPECT_EQ(Cursor::appliedLockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::appliedVisible());
    world.RunFrames(3);  // written again every frame by the look code: no new call
    Cursor::lockState = CursorLockMode::Locked;
    world.RunFrames(1);
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[1], std::make_pair(CursorLockMode::Locked, false));

    Cursor::lockState = CursorLockMode::Confined;  // a pause releases the look
    Cursor::visible = true;
    world.RunFrames(1);
    ASSERT_EQ(window.calls.size(), 3u);
    EXPECT_EQ(window.calls[2], std::make_pair(CursorLockMode::Confined, true));
    // Two changes against three calls: the call made when the device was set is not counted as a
    // change.
    EXPECT_EQ(Cursor::appliedChanges(), 2);
    // The device is a local variable, so the pointer has to be cleared before it goes out of
    // scope.
    Cursor::SetDevice(nullptr);
}

TEST_F(PadAxisAndCursorTest, WithoutAWindowTheCursorStateIsOnlyRecorded) {
    Cursor::lockState = CursorLockMode::Locked;
    world.RunFrames(1);
    EXPECT_EQ(Cursor::appliedLockState(), CursorLockMode::Locked);
    // Only the lock state was written; the visible flag keeps its default of true.
    EXPECT_TRUE(Cursor::appliedVisible());
    EXPECT_EQ(Cursor::appliedChanges(), 1);
    // Puts back the requested state as well as the counter, so no later test inherits a locked
    // cursor.
    Cursor::Reset();
    EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
    EXPECT_EQ(Cursor::appliedChanges(), 0);
}

}  // namespace
