/*
 * Feeds raw key, mouse, pad and touch states into a running player scene and checks the fields
 * InputControl derives from them. A test loads a level, changes a device state, runs a frame so
 * the component samples it, and then reads the fields. Device states stay as set until changed, so
 * keys are let go between cases and a frame is run for the release to be noticed. The dead zone
 * function is tested directly, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/VariableJoystick.h"
#include "player/hud/TouchControlsReveal.h"
#include "player/weapons/Ironsights.h"
#include "tests/player/PlayerInputTestWorld.h"

namespace {

class InputControlTest : public PlayerInputTestWorld {};

TEST(InputShapingTest, RadialDeadZoneStretchesTheRestOfTheTravel) {
    struct Case {
        Vector2 in;
        Vector2 out;
    };
    // The length is rescaled as (length - 0.2) / 0.8 and the direction kept: 0.6 becomes 0.5, and
    // (0.36, 0.48) becomes 0.5 x (0.6, 0.8) = (0.3, 0.4). Lengths inside the zone give zero. The
    // zero vector has no direction to divide out and must still give zero.
    for (const Case& c : {Case{{0.15f, 0.0f}, {0.0f, 0.0f}}, Case{{0.0f, 1.0f}, {0.0f, 1.0f}},
                          Case{{0.6f, 0.0f}, {0.5f, 0.0f}}, Case{{0.0f, -0.6f}, {0.0f, -0.5f}},
                          Case{{0.36f, 0.48f}, {0.3f, 0.4f}},  // length 0.6 along (0.6, 0.8)
                          Case{{0.19f, 0.0f}, {0.0f, 0.0f}}, Case{{0.0f, 0.0f}, {0.0f, 0.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y);
        const Vector2 out = InputControl::RadialDeadZone(c.in, 0.2f);
        EXPECT_NEAR(out.x, c.out.x, 1e-5f);
        EXPECT_NEAR(out.y, c.out.y, 1e-5f);
    }
}

TEST_F(InputControlTest, ThePadStickMovesThroughTheDeadZoneAndSprintsPastItsThreshold) {
    LoadWithInput(LevelSelectionNew::SNIPER);
    struct Case {
        float stick;
        float moveY;
        bool sprint;
    };
    // moveY is (stick - 0.2) / 0.8, so 0.91 gives 0.8875 and 0.93 gives 0.9125. The sprint
    // threshold lies between those two shaped values. Full travel backward never sprints.
    for (const Case& c :
         {Case{0.15f, 0.0f, false}, Case{0.6f, 0.5f, false}, Case{1.0f, 1.0f, true},
          Case{0.91f, 0.8875f, false}, Case{0.93f, 0.9125f, true}, Case{-1.0f, -1.0f, false}}) {
        SCOPED_TRACE(c.stick);
        Pad(GamepadAxis::LeftY, c.stick);
        world.RunFrames(1);
        EXPECT_NEAR(Input().moveY, c.moveY, 1e-5f);
        EXPECT_EQ(Input().sprintHold, c.sprint);
    }
}

TEST_F(InputControlTest, KeysMoveWithOppositeKeysCancellingAndTheSprintKeyPushesTheStickForward) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    Key(KeyCode::W, true);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input().moveY, 1.0f);
    EXPECT_FALSE(Input().sprintHold) << "walking forward is not sprinting";
    // The sprint key adds its push on top of the forward key, and the sum must not pass 1.
    Key(KeyCode::LeftShift, true);
    world.RunFrames(1);
    EXPECT_TRUE(Input().sprintHold);
    EXPECT_FLOAT_EQ(Input().moveY, 1.0f) << "clamped";
    // Shift stays down here, so this shows that its push depends on the forward key.
    Key(KeyCode::W, false);
    world.RunFrames(1);
    EXPECT_FALSE(Input().sprintHold) << "the sprint key alone does not run";
    EXPECT_FLOAT_EQ(Input().moveY, 0.0f);
    Key(KeyCode::LeftShift, false);

    Key(KeyCode::A, true);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input().moveX, -1.0f);
    // A is still held, so the two directions cancel in the key value and in the combined one.
    Key(KeyCode::D, true);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input().moveXButton, 0.0f);
    EXPECT_FLOAT_EQ(Input().moveX, 0.0f);
}

TEST_F(InputControlTest, FireAndZoomFollowTheModeAndTheAutoFireSetting) {
    // In these rows exactly one of the two ways to aim is open: either fire aims as well, as in
    // assault without auto fire, or the zoom button does.
    struct Case {
        int mode;
        bool autoFire;
        bool fireZooms;    // holding fire also aims
        bool zoomKeyAims;  // the zoom button aims on its own
    };
    for (const Case& c : {Case{LevelSelectionNew::ASSAULT, false, true, false},
                          Case{LevelSelectionNew::ASSAULT, true, false, true},
                          Case{LevelSelectionNew::SNIPER, false, false, true},
                          Case{LevelSelectionNew::FREEFORALL, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " auto " << c.autoFire);
        // Each row loads its level again, so no state derived in the previous mode carries over.
        LoadWithInput(c.mode, c.autoFire);
        Key(KeyCode::Mouse0, true);
        world.RunFrames(1);
        // Outside the cover mode the fire button is reported whether or not auto fire is on.
        EXPECT_TRUE(Input().fireHold);
        EXPECT_TRUE(Input().firePress);
        EXPECT_EQ(Input().zoomHold, c.fireZooms);
        Key(KeyCode::Mouse0, false);
        world.RunFrames(1);
        EXPECT_FALSE(Input().fireHold);
        EXPECT_FALSE(Input().zoomHold) << "releasing fire unzooms at once";
        Key(KeyCode::Mouse1, true);
        world.RunFrames(1);
        EXPECT_EQ(Input().zoomHold, c.zoomKeyAims);
        // Let go, with a frame to notice it, so the next row starts with no button down.
        Key(KeyCode::Mouse1, false);
        world.RunFrames(1);
    }
}

TEST_F(InputControlTest, ThePadTriggersFireAndAim) {
    LoadWithInput(LevelSelectionNew::SNIPER);
    // A trigger is an axis, so it needs a threshold: 0.05 must not count as pulled and 0.6 must.
    Pad(GamepadAxis::RightTrigger, 0.05f);
    world.RunFrames(1);
    EXPECT_FALSE(Input().fireHold) << "a resting trigger";
    Pad(GamepadAxis::RightTrigger, 0.6f);
    // Sniper mode is used because there the zoom button aims on its own, without help from fire.
    Pad(GamepadAxis::LeftTrigger, 0.6f);
    world.RunFrames(1);
    EXPECT_TRUE(Input().fireHold);
    EXPECT_TRUE(Input().zoomHold);
}

// One timer per press: the cover mode rises at once and fires from 0.15 s after the press, never after
// the release.
TEST_F(InputControlTest, CoverFireRisesAtOnceFiresAfterItsDelayAndStopsOnRelease) {
    LoadWithInput(LevelSelectionNew::COVERSTRIKE, false);
    Input().coverCanMove = false;
    Key(KeyCode::Mouse0, true);
    world.RunFrames(1);
    EXPECT_FALSE(Input().coverCanCrouch) << "out of cover on the press";
    EXPECT_FALSE(Input().fireHold);
    // With the frame already run this is about 0.12 s after the press, still short of 0.15 s. The
    // next 0.07 s brings it to about 0.19 s, past the delay.
    world.RunFor(0.1);
    EXPECT_FALSE(Input().fireHold);
    world.RunFor(0.07);
    EXPECT_TRUE(Input().fireHold);
    // The field of view narrows to 20 while firing from cover and is back at 45 once the button is
    // released, as the end of the test checks.
    EXPECT_FLOAT_EQ(player->IronsightsComponent->defaultFov, 20.0f);
    world.RunFor(0.5);
    Key(KeyCode::Mouse0, false);
    world.RunFrames(1);
    EXPECT_FALSE(Input().fireHold);
    EXPECT_TRUE(Input().coverCanCrouch) << "back into cover";
    // Twenty frames are about a third of a second at 60 fps, twice the fire delay, so a timer left
    // over from the hold would have gone off within them. Each frame is checked because a single
    // stray frame of fire would be missed at the end.
    for (int frame = 0; frame < 20; ++frame) {
        world.RunFrames(1);
        ASSERT_FALSE(Input().fireHold) << "no timer of the hold fires after the release, frame " << frame;
    }
    EXPECT_FLOAT_EQ(player->IronsightsComponent->defaultFov, 45.0f);
}

TEST_F(InputControlTest, ACoverTapShorterThanTheDelayRisesButDoesNotFire) {
    LoadWithInput(LevelSelectionNew::COVERSTRIKE, false);
    Key(KeyCode::Mouse0, true);
    // Leaves 0.05 s of the delay to run at the release. The frames that follow outlast it, so a
    // timer that was not cancelled would fire in the loop.
    world.RunFor(0.1);
    EXPECT_FALSE(Input().coverCanCrouch);
    Key(KeyCode::Mouse0, false);
    for (int frame = 0; frame < 20; ++frame) {
        world.RunFrames(1);
        ASSERT_FALSE(Input().fireHold) << frame;
    }
}

TEST_F(InputControlTest, CoverFireWithAutoFireLeavesTheFireStateAlone) {
    LoadWithInput(LevelSelectionNew::COVERSTRIKE, true);
    Key(KeyCode::Mouse0, true);
    // More than three times the delay, so neither the rise nor the shot is merely late.
    world.RunFor(0.5);
    EXPECT_FALSE(Input().fireHold);
    EXPECT_TRUE(Input().coverCanCrouch);
}

TEST_F(InputControlTest, PadDirectionsPressOnTheirFirstFrameOnly) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    PadButton(GamepadButton::DpadRight, true);
    // The press flag marks the change from up to down, while the hold flag follows the button.
    world.RunFrames(1);
    EXPECT_TRUE(Input().xboxDpadRightHold);
    EXPECT_TRUE(Input().xboxDpadRightPress);
    world.RunFrames(2);
    EXPECT_TRUE(Input().xboxDpadRightHold);
    EXPECT_FALSE(Input().xboxDpadRightPress) << "held, not pressed again";
    // Rolled straight over to the left: the left presses, the right lets go.
    PadButton(GamepadButton::DpadRight, false);
    PadButton(GamepadButton::DpadLeft, true);
    world.RunFrames(1);
    EXPECT_TRUE(Input().xboxDpadLeftPress);
    EXPECT_FALSE(Input().xboxDpadRightHold);
    // The remembered state has to clear with the button, otherwise the next press would look like
    // a continued hold.
    EXPECT_FALSE(Input().xbdpRstate);
    PadButton(GamepadButton::DpadLeft, false);
    world.RunFrames(1);
    EXPECT_FALSE(Input().xboxDpadLeftHold || Input().xboxDpadLeftPress || Input().xbdpLstate);
    PadButton(GamepadButton::DpadUp, true);
    world.RunFrames(1);
    EXPECT_TRUE(Input().xboxDpadUpPress);
    EXPECT_FALSE(Input().xboxDpadDownHold);
    PadButton(GamepadButton::DpadUp, false);
    // The component must see one frame with the button up. Released and pressed between two
    // frames, it would seem to have been held throughout.
    world.RunFrames(1);
    PadButton(GamepadButton::DpadUp, true);
    world.RunFrames(1);
    EXPECT_TRUE(Input().xboxDpadUpPress) << "a new press after letting go";
}

TEST_F(InputControlTest, EveryNamedButtonReachesItsField) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    // A pointer to member lets one loop check a different field for each key.
    struct Case {
        KeyCode key;
        bool InputControl::*press;
    };
    for (const Case& c :
         {Case{KeyCode::R, &InputControl::reloadPress}, Case{KeyCode::B, &InputControl::fireModePress},
          Case{KeyCode::Space, &InputControl::jumpPress}, Case{KeyCode::K, &InputControl::meleePress},
          Case{KeyCode::L, &InputControl::flashlightPress}, Case{KeyCode::H, &InputControl::holsterPress},
          Case{KeyCode::X, &InputControl::dropPress}, Case{KeyCode::T, &InputControl::bulletTimePress},
          Case{KeyCode::O, &InputControl::deadzonePress}, Case{KeyCode::F1, &InputControl::helpPress},
          Case{KeyCode::M, &InputControl::menuPress}, Case{KeyCode::P, &InputControl::pausePress},
          Case{KeyCode::Tab, &InputControl::selectNextPress},
          Case{KeyCode::J, &InputControl::selectPrevPress}, Case{KeyCode::N, &InputControl::selectGrenPress},
          Case{KeyCode::Alpha1, &InputControl::selectWeap1Press},
          Case{KeyCode::Alpha9, &InputControl::selectWeap9Press},
          Case{KeyCode::Alpha0, &InputControl::selectWeap0Press},
          Case{KeyCode::V, &InputControl::toggleCameraDown}}) {
        SCOPED_TRACE(KeyCodeName(c.key));
        Key(c.key, true);
        world.RunFrames(1);
        EXPECT_TRUE(Input().*c.press);
        // The key is still down in this frame, so the flag must fall by itself and not because of
        // a release.
        world.RunFrames(1);
        EXPECT_FALSE(Input().*c.press) << "a press lasts one frame";
        Key(c.key, false);
        world.RunFrames(1);
    }
    // Holds, unlike presses, must last: they are checked after three frames and drop on the frame
    // after the release. Space appears in both tables because it feeds a press field and a hold
    // field.
    struct HoldCase {
        KeyCode key;
        bool InputControl::*hold;
    };
    for (const HoldCase& c :
         {HoldCase{KeyCode::C, &InputControl::crouchHold}, HoldCase{KeyCode::Z, &InputControl::proneHold},
          HoldCase{KeyCode::Q, &InputControl::leanLeftHold},
          HoldCase{KeyCode::E, &InputControl::leanRightHold},
          HoldCase{KeyCode::G, &InputControl::grenadeHold},
          HoldCase{KeyCode::Space, &InputControl::jumpHold}}) {
        SCOPED_TRACE(KeyCodeName(c.key));
        Key(c.key, true);
        world.RunFrames(3);
        EXPECT_TRUE(Input().*c.hold);
        Key(c.key, false);
        world.RunFrames(1);
        EXPECT_FALSE(Input().*c.hold);
    }
    // The use button is the one checked here for all three signals: the press, the hold and the
    // release.
    Key(KeyCode::F, true);
    world.RunFrames(1);
    EXPECT_TRUE(Input().usePress && Input().useHold);
    Key(KeyCode::F, false);
    world.RunFrames(1);
    EXPECT_TRUE(Input().usePressUp);
    EXPECT_FALSE(Input().useHold);
}

TEST_F(InputControlTest, TheLookStickIsShapedThenDeadZoned) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    // The order matters. Squaring first gives 0.25 and then (0.25 - 0.2) / 0.8 = 1/16. With the
    // dead zone first it would be 0.375 squared, about 0.14, and the smaller push of 0.4 below
    // would not come out as zero.
    Pad(GamepadAxis::RightX, 0.5f);
    world.RunFrames(3);
    // 0.5 x 0.5 x (1/60 x 60) = 0.25 before the dead zone, one sixteenth after it.
    EXPECT_NEAR(Input().lookInput.x, 1.0f / 16.0f, 1e-4f);
    EXPECT_NEAR(Input().lookX, 1.0f / 16.0f, 1e-4f);
    Pad(GamepadAxis::RightX, 0.4f);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input().lookX, 0.0f) << "0.16 is inside the dead zone";
}

TEST_F(InputControlTest, TheMouseTurnsTheViewAndTheWheelIsRead) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    // Sets a starting point and lets a frame take it in, so that the next frame's movement is
    // exactly the 50 pixels between the two positions.
    InputFeed::MouseMove({100, 100});
    world.RunFrames(1);
    InputFeed::MouseMove({150, 100});
    // The wheel is scaled by 0.1 too: 2 becomes 0.2.
    InputFeed::Scroll({0.0f, 2.0f});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input().lookX, 5.0f) << "50 pixels at 0.1";
    EXPECT_FLOAT_EQ(Input().mouseWheel, 0.2f);
}

TEST_F(InputControlTest, TheVariableJoystickMovesInAssaultFromWhereTheThumbLands) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    auto* joystick = FindObjectOfType<VariableJoystick>();
    ASSERT_NE(joystick, nullptr);
    // The field must refer to the joystick in the scene, since the touches below act on that
    // object.
    ASSERT_EQ(Input().variableJoystick.get(), joystick);
    // The controls show with the first finger on the screen; at a desk they stay out of the mouse's way.
    auto* reveal = FindObjectOfType<TouchControlsReveal>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(reveal->revealed);
    world.RunFor(2.5);  // the level's fade-in covers the screen first
    // This tap only brings the controls up. It is finished, with another finger id, before the
    // thumb goes down, so it cannot take hold of the joystick.
    InputFeed::TouchDown(1, {10.0f, 700.0f});
    world.RunFrames(1);
    InputFeed::TouchUp(1, {10.0f, 700.0f});
    world.RunFrames(1);
    EXPECT_TRUE(reveal->revealed);
    const Vector2 touch{200.0f, 150.0f};
    InputFeed::TouchDown(0, touch);
    world.RunFrames(1);
    EXPECT_TRUE(joystick->held());
    EXPECT_FLOAT_EQ(Input().moveY, 0.0f) << "the rest is where the thumb landed";
    // Touches are in screen pixels and the joystick's travel in canvas units, so the 60 units are
    // multiplied by the canvas scale; at a scale of 2 the thumb would move 120 pixels.
    const float scale = joystick->gameObject().GetComponentInParent<Canvas>()->CurrentScale();
    InputFeed::TouchMove(0, touch + Vector2{0.0f, 60.0f * scale});
    world.RunFrames(1);
    EXPECT_NEAR(Input().moveY, 1.0f, 1e-4f);
    // Full travel passes the sprint threshold, as it does on the pad stick.
    EXPECT_TRUE(Input().sprintHold);
    InputFeed::TouchUp(0, touch);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Input().moveY, 0.0f);
}

TEST_F(InputControlTest, NothingIsReadWhileTheLevelRestarts) {
    LoadWithInput(LevelSelectionNew::ASSAULT);
    // Fire is held before the restart so that a true value is already stored. During the restart
    // it has to be cleared although the button is still down; merely skipping the read would leave
    // it set. The reload key is a new press in the same frame and must be dropped as well.
    Key(KeyCode::Mouse0, true);
    world.RunFrames(1);
    ASSERT_TRUE(Input().fireHold);
    player->restarting = true;
    Key(KeyCode::R, true);
    world.RunFrames(1);
    EXPECT_FALSE(Input().fireHold);
    EXPECT_FALSE(Input().reloadPress);
}

}  // namespace
