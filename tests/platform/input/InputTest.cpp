/*
 * Drives the input layer with scripted events and checks what game code reads back. InputFeed
 * calls queue raw key, mouse, touch and game pad events, and RunFrames advances the world so that
 * Input shows them as per-frame state. Named axes and buttons are resolved through the bindings,
 * so these tests depend on the authored bindings file too. The later tests parse bindings and key
 * names directly, without a world.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

// Input scripted through the same feed the window uses, one simulated frame at a time.
class InputTest : public ::testing::Test {
protected:
    TestWorld world;
    // Declared after the world, so it is constructed after it and destroyed before it.
    InputSystem input;
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    InputFeed::Key(KeyCode::W, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "events take effect at the next frame";
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    InputFeed::Key(KeyCode::W, false);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    world.RunFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));

    // A tap inside one frame is still seen as pressed and released.
    InputFeed::Key(KeyCode::Space, true);
    // Both events wait for the same frame. Keeping only the final state would lose the tap, so the
    // down and up flags are both raised although the key is no longer held.
    InputFeed::Key(KeyCode::Space, false);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
}

TEST_F(InputTest, MouseButtonsAndPositionAndWheel) {
    InputFeed::MouseMove({100, 50});
    InputFeed::MouseButton(0, true);
    InputFeed::Scroll({0, 2});
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_TRUE(Input::mousePosition() == Vector3(100, 50, 0));
    EXPECT_TRUE(Input::mouseScrollDelta() == Vector2(0, 2));
    EXPECT_TRUE(Input::GetButton("Fire1")) << "the left button fires";
    // No event is fed for this frame: the scroll amount must fall back to zero by itself, while a
    // held button would stay held.
    world.RunFrames(1);
    EXPECT_TRUE(Input::mouseScrollDelta() == Vector2::zero) << "the wheel counts per frame";
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TouchesBeginMoveStandStillAndEnd) {
    InputFeed::TouchDown(3, {10, 10});
    world.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes a position in the current touch list, not a finger id: finger 3 is found at
    // index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    InputFeed::TouchMove(3, {15, 30});
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Movement since the last frame: (15, 30) minus (10, 10).
    EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(5, 20));
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputFeed::TouchUp(3, {15, 30});
    world.RunFrames(1);
    // A lifted finger stays in the list for this one frame so that game code can see the end; the
    // count drops to 0 on the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // A tap that begins and ends between two frames shows both phases, one frame each.
    InputFeed::TouchDown(4, {1, 1});
    // A touch carries a single phase per frame, so the release has to be held back until the frame
    // after Began.
    InputFeed::TouchUp(4, {1, 1});
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeyAxesRiseAndFallAtTheirSpeedAndSnapWhenReversed) {
    InputFeed::Key(KeyCode::D, true);
    world.RunFrames(6);  // 0.1 s at 3 units a second
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-3f);
    // The raw value skips the ramp and is already at its full 1 while the smoothed one is at 0.3.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Another second at 3 units a second would add 3, so this also shows the cap at 1.
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    InputFeed::Key(KeyCode::D, false);
    InputFeed::Key(KeyCode::LeftArrow, true);
    world.RunFrames(1);
    // One frame moves the axis by 3 / 60 = 0.05. Without the snap it would read 1 - 0.05 = 0.95
    // and the player would keep going right for a while.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-3f) << "snap: from 0, not from +1";
    InputFeed::Key(KeyCode::LeftArrow, false);
    world.RunFor(1.0);
    // Compared exactly: the fall must stop at 0 without swinging past it or leaving a small
    // remainder.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, GamepadSticksHaveADeadZoneAndTriggersActAsButtons) {
    InputFeed::GamepadAxisEvent(GamepadAxis::LeftY, 0.1f);
    world.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "inside the dead zone";
    InputFeed::GamepadAxisEvent(GamepadAxis::LeftY, -1.0f);
    // The trigger is an analogue value read as a button: 0.9 counts as pressed and 0.2, further
    // down, as released, so the threshold lies between them.
    InputFeed::GamepadAxisEvent(GamepadAxis::RightTrigger, 0.9f);
    InputFeed::GamepadButtonEvent(GamepadButton::A, true);
    world.RunFrames(1);
    // The stick reaches its full value in one frame; the ramp that keys go through does not slow
    // it down.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    InputFeed::GamepadAxisEvent(GamepadAxis::RightTrigger, 0.2f);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, OnScreenControlsFeedTheSameAxesAndButtons) {
    Input::SetVirtualAxis("Horizontal", -0.4f);
    Input::SetVirtualButton("Jump", true);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Nothing is set again before this frame: a virtual button stays held until it is set to
    // false, and its down flag lasts one frame like a key's.
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Input::SetVirtualButton("Jump", false);
    world.RunFrames(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, MouseMovementDrivesTheMouseAxes) {
    // Gives the mouse a known position first, so that the next move is measured from here and not
    // from wherever it started.
    InputFeed::MouseMove({100, 100});
    world.RunFrames(1);
    InputFeed::MouseMove({130, 90});
    world.RunFrames(1);
    // The move is (30, -10) pixels and the axes read a tenth of it: 3 and -1.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-4f);
    world.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, UnknownNamesAreReportedOnceAndReadAsNothing) {
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Strafe"));
    // The second read of the same unknown axis must stay quiet, or a misspelt name read every
    // frame would flood the log.
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    int reports = 0;
    for (const auto& [level, line] : world.Log())
        if (line.find("'Strafe' is not in the bindings") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 2) << "once as an axis, once as a button";
}

TEST(InputBindingsTest, BadBindingsAreRefusedWithTheirEntry) {
    // Each reason is a part of the expected message, searched for inside the error, so the wording
    // around it may change. The last entry is cut off in the middle of the JSON.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"axes": [{"name": "Walk", "positive": ["Wkey"]}]})", "axis 'Walk': unknown key 'Wkey'"},
        {R"({"buttons": [{"name": "Fire", "gamepad": ["Trigger"]}]})", "unknown game pad button 'Trigger'"},
        {R"({"axes": [{"name": "Look", "gamepadAxis": "Stick"}]})", "unknown game pad axis"},
        {R"({"axes": [{"name": "Look", "mouse": "Z"}]})", "unknown mouse source"},
        {R"({"axes": [{"name": "Pad", "gamepadPositive": ["Up"]}]})",
         "axis 'Pad': unknown game pad button 'Up'"},
        {R"({"axes": )", "bad bindings"},
    };
    for (const auto& [json, reason] : cases) {
        InputBindings bindings;
        std::string error;
        EXPECT_FALSE(InputBindings::Parse(json, bindings, error)) << json;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    InputBindings authored;
    std::string error;
    // Loads the real default file, so a mistake made while editing the bindings fails here too.
    ASSERT_TRUE(InputBindings::Load(InputSystem::DefaultBindingsPath(), authored, error)) << error;
    EXPECT_FALSE(authored.axes.empty());
}

TEST(KeyCodeTest, NamesRoundTrip) {
    // Value 0 is left out and Count is the end mark, so a key added before Count is tested without
    // a change here.
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    EXPECT_EQ(KeyCodeFromName("space"), KeyCode::None) << "names are exact";
}

}  // namespace
