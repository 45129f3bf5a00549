/*
 * Tests a joystick whose rest point moves to wherever the first touch lands in its area. Touches
 * go through the input feed and are routed by the event system when a frame runs; the tests then
 * read the stick's value and the positions of its ring and knob. The fixture nests knob in ring in
 * touch area, with a range of 50.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/VariableJoystick.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

class VariableJoystickTest : public ::testing::Test, protected UiTestScene {
protected:
    VariableJoystickTest() {
        UseTestScreen();
        GameObject& canvas = MakeCanvas("HUD").gameObject();
        GameObject& area = Element(canvas, "Move Area", {0, 0}, {400, 400});
        GameObject& ring = Centred(Element(area, "Ring", {-50, 0}, {160, 160}, false));
        GameObject& knob = Centred(Element(ring, "Knob", {0, 0}, {60, 60}, false));
        stick = &area.AddComponent<VariableJoystick>();
        stick->movementRange = 50.0f;
        stick->background = ring.GetComponent<RectTransform>();
        stick->handle = knob.GetComponent<RectTransform>();
        // Lets a frame pass with the finished tree before a test reads the ring's home or touches
        // the area.
        world.RunFrames(1);
    }
    RectTransform& Ring() { return *stick->background; }
    // Element anchors to the parent's bottom-left corner. Moving anchors and pivot to the middle
    // makes anchoredPosition an offset between centres, so a knob at (0, 0) sits in the middle of
    // its ring.
    static GameObject& Centred(GameObject& object) {
        RectTransform& rect = *object.GetComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        return object;
    }

    TestWorld world;
    InputSystem input;
    UiEventSystem events;
    VariableJoystick* stick = nullptr;
};

TEST_F(VariableJoystickTest, TheRestFollowsTheFirstTouchAndGoesHomeOnRelease) {
    const Vector2 home = Ring().anchoredPosition;
    InputFeed::TouchDown(0, {300, 120});
    world.RunFrames(1);
    EXPECT_TRUE(stick->held());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f) << "the touch point is the rest";
    // The ring stands under the finger: the area's centre is (200, 200).
    EXPECT_FLOAT_EQ(Ring().anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(Ring().anchoredPosition.y, -80.0f);

    // 25 up from the rest at (300, 120), over the range of 50, gives 0.5.
    InputFeed::TouchMove(0, {300, 145});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    // 100 to the left is twice the range, so the value stops at -1 and the knob at -50.
    InputFeed::TouchMove(0, {200, 120});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f) << "clamped to the range";
    EXPECT_FLOAT_EQ(stick->handle->anchoredPosition.x, -50.0f);

    // A second finger on the area neither moves the rest nor the value.
    InputFeed::TouchDown(1, {50, 50});
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Ring().anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);

    InputFeed::TouchUp(0, {200, 120});
    world.RunFrames(1);
    EXPECT_FALSE(stick->held());
    EXPECT_FLOAT_EQ(stick->Direction().magnitude(), 0.0f);
    EXPECT_FLOAT_EQ(Ring().anchoredPosition.x, home.x);
    EXPECT_FLOAT_EQ(Ring().anchoredPosition.y, home.y);
}

TEST_F(VariableJoystickTest, DisablingUnderTheFingerLetsGo) {
    InputFeed::TouchDown(0, {100, 100});
    world.RunFrames(1);
    InputFeed::TouchMove(0, {100, 160});
    world.RunFrames(1);
    // 60 up exceeds the range and gives 1. An assert is used because the checks below mean nothing
    // unless the stick was really deflected.
    ASSERT_FLOAT_EQ(stick->Vertical(), 1.0f);
    stick->SetEnabled(false);
    // No frame has run since the stick was disabled, so it must let go within SetEnabled itself,
    // even though the finger is still down.
    EXPECT_FALSE(stick->held());
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
}

}  // namespace
