/*
 * Runs pointers through the whole path from input to control: the input feed records mouse and
 * touch changes, a world frame passes them on, and the event system finds the element under the
 * pointer and tells its control. Positions are screen pixels from the bottom-left corner, equal to
 * canvas units at this scale. Changes fed before the same frame are seen together, so tests run a
 * frame between steps that must be told apart. The scroll view tests reuse this fixture and add a
 * masked list of buttons.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/platform/ui/UiTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

// Pointers scripted through the input feed, routed by the event system frame by frame.
class UiPointerTest : public ::testing::Test, protected UiTestScene {
protected:
    UiPointerTest() { UseTestScreen(); }
    // Moves before pressing, so the press lands at the new place, and gives press and release a
    // frame each so both are noticed.
    void Tap(Vector2 at) {
        InputFeed::MouseMove(at);
        InputFeed::MouseButton(0, true);
        world.RunFrames(1);
        InputFeed::MouseButton(0, false);
        world.RunFrames(1);
    }
    // Moves in equal parts and ends exactly on the target, since the last step has i equal to
    // steps. The release repeats that point and so adds no movement.
    void Drag(int finger, Vector2 from, Vector2 to, int steps) {
        InputFeed::TouchDown(finger, from);
        world.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            InputFeed::TouchMove(finger, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            world.RunFrames(1);
        }
        InputFeed::TouchUp(finger, to);
        world.RunFrames(1);
    }
    // Buttons are 200 x 80 from their corner, so one at (100, 100) covers x 100 to 300 and y 100
    // to 180. The counter is captured by reference and must outlive any press on the button.
    Button& MakeButton(GameObject& parent, const std::string& name, Vector2 corner, int& clicks) {
        GameObject& object = Element(parent, name, corner, {200, 80});
        Button& button = object.AddComponent<Button>();
        button.targetGraphic = object.GetComponent<Image>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // The world comes first so that it is built before the systems and destroyed after them.
    TestWorld world;
    InputSystem input;
    UiEventSystem events;
};

TEST_F(UiPointerTest, AClickIsAPressAndReleaseOverTheSameButton) {
    GameObject& canvas = MakeCanvas("Menu").gameObject();
    int play = 0, shop = 0;
    Button& button = MakeButton(canvas, "Play", {100, 100}, play);
    MakeButton(canvas, "Shop", {400, 100}, shop);
    Tap({150, 130});
    EXPECT_EQ(play, 1);
    EXPECT_EQ(shop, 0);

    // Pressed on Play, released over Shop: neither clicks.
    InputFeed::MouseMove({150, 130});
    InputFeed::MouseButton(0, true);
    world.RunFrames(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(button.CurrentTint() == button.colors.pressedColor);
    // The move and the release share one frame, so the release is judged at the new place, over
    // Shop.
    InputFeed::MouseMove({450, 130});
    InputFeed::MouseButton(0, false);
    world.RunFrames(1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(play, 1);
    EXPECT_EQ(shop, 0);

    Tap({50, 50});
    // The 1 is the click from the first tap; neither the press that slid off nor this tap adds to
    // it.
    EXPECT_EQ(play + shop, 1) << "a tap on nothing clicks nothing";
}

TEST_F(UiPointerTest, ATouchTapClicksLikeTheMouse) {
    GameObject& canvas = MakeCanvas("Menu").gameObject();
    int clicks = 0;
    MakeButton(canvas, "Play", {100, 100}, clicks);
    Drag(7, {120, 120}, {125, 122}, 1);  // a small wobble is still a tap
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, WhatLiesOnTopTakesThePointer) {
    GameObject& canvas = MakeCanvas("Menu").gameObject();
    int under = 0, disabledClicks = 0, top = 0;
    MakeButton(canvas, "Under", {100, 100}, under);
    // A panel drawn later over the button blocks it...
    GameObject& panel = Element(canvas, "Panel", {0, 0}, {640, 360});
    // The panel spans (0, 0) to (640, 360), so it covers the whole button and the tapped point.
    Tap({150, 130});
    EXPECT_EQ(under, 0);
    // ...unless its group lets pointers through.
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap({150, 130});
    EXPECT_EQ(under, 1);

    // A button that cannot be used swallows the click: nothing beneath it is clicked either.
    Button& disabled = MakeButton(canvas, "Disabled", {100, 100}, disabledClicks);
    disabled.interactable = false;
    Tap({150, 130});
    // Still 1 from the tap through the panel: the unusable button stopped this one.
    EXPECT_EQ(under, 1);
    EXPECT_EQ(disabledClicks, 0);
    EXPECT_TRUE(disabled.CurrentTint() == disabled.colors.disabledColor);

    // A canvas of higher sorting order is over every other, whatever the creation order.
    GameObject& popup = MakeCanvas("Popup", 10).gameObject();
    MakeButton(popup, "Ok", {100, 100}, top);
    // Created last but sorted lowest, so it would take the tap if creation order decided.
    GameObject& lower = MakeCanvas("Background", -5).gameObject();
    int background = 0;
    MakeButton(lower, "Far", {100, 100}, background);
    Tap({150, 130});
    EXPECT_EQ(top, 1);
    // The sum is the single earlier click on Under, so the tap went to the popup alone.
    EXPECT_EQ(background + under + disabledClicks, 1);

    // A group that forbids interaction disables the controls below it.
    popup.AddComponent<CanvasGroup>().interactable = false;
    Tap({150, 130});
    EXPECT_EQ(top, 1);
    // Forbidding interaction does not let pointers through: the button is still what the ray hits,
    // so the tap is swallowed and does not reach Under.
    EXPECT_EQ(events.Raycast({150, 130})->name, "Ok");
}

TEST_F(UiPointerTest, TogglesFlipAndSlidersFollowTheDrag) {
    GameObject& canvas = MakeCanvas("Settings").gameObject();
    GameObject& autoFire = Element(canvas, "AutoFire", {50, 500}, {60, 60});
    Toggle& toggle = autoFire.AddComponent<Toggle>();
    // The middle of the 60 x 60 element at (50, 500). The toggle starts on, so one tap turns it
    // off.
    Tap({80, 530});
    EXPECT_FALSE(toggle.isOn());

    GameObject& track = Element(canvas, "Volume", {100, 100}, {400, 40});
    Slider& slider = track.AddComponent<Slider>();
    GameObject& fill = Element(track, "Fill", {0, 0}, {0, 0});
    // Stretching ties the fill to its parent, so its width can follow the slider's value: 0.75 of
    // the 400 wide track is 300.
    fill.GetComponent<RectTransform>()->Stretch();
    slider.fillRect = fill.GetComponent<RectTransform>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The track runs from x 100 to 500, so pressing at 200 gives (200 - 100) / 400 = 0.25 and
    // ending at 400 gives 0.75.
    Drag(1, {200, 120}, {400, 120}, 4);
    EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
    EXPECT_NEAR(heard.front(), 0.25f, 1e-3f) << "the press moves it to the pointer";
    EXPECT_NEAR(fill.GetComponent<RectTransform>()->ScreenRect().width, 300.0f, 0.5f);
    // The finger ends far right of the track, which shows that a drag keeps its slider after
    // leaving the rectangle.
    Drag(1, {400, 120}, {900, 120}, 2);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "limited to the range";
}

TEST_F(UiPointerTest, OnScreenControlsFeedTheNamedAxesAndButtons) {
    GameObject& hud = MakeCanvas("Hud").gameObject();
    GameObject& stickObject = Element(hud, "Stick", {100, 100}, {200, 200});
    OnScreenStick& stick = stickObject.AddComponent<OnScreenStick>();
    stick.movementRange = 50;
    GameObject& fireObject = Element(hud, "Fire", {1000, 100}, {150, 150});
    fireObject.AddComponent<OnScreenButton>().buttonName = "Fire1";

    // The left thumb pushes the stick up and right past its range while the right thumb fires.
    InputFeed::TouchDown(1, {200, 200});
    // The second finger lands on the fire button's centre while the first stays down, so both
    // controls are held at once.
    InputFeed::TouchDown(2, {1075, 175});
    world.RunFrames(1);
    // The thumb moves by (60, 80), a length of 100 against a range of 50. The stick is limited by
    // length and keeps its direction, giving (0.6, 0.8) and not 1 on both axes.
    InputFeed::TouchMove(1, {260, 280});
    world.RunFrames(2);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.8f, 1e-3f);
    InputFeed::TouchUp(1, {260, 280});
    InputFeed::TouchUp(2, {1075, 175});
    world.RunFrames(2);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << "letting go centres the stick";
    EXPECT_TRUE(stick.value() == Vector2::zero);
}

class ScrollViewTest : public UiPointerTest {
protected:
    // The view covers y 100 to 500. The list is 1200 high and starts 800 below the view's bottom,
    // so their tops meet and the view begins at the top. Item i has its bottom edge at screen y
    // 380 - 120 * i, with a gap of 10 between items.
    ScrollViewTest() {
        GameObject& canvas = MakeCanvas("Shop").gameObject();
        GameObject& view = Element(canvas, "View", {100, 100}, {300, 400});
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject& list = Element(view, "List", {0, -800}, {300, 1200}, false);
        scroll->content = list.GetComponent<RectTransform>();
        content = scroll->content.get();
        for (int i = 0; i < 10; ++i) {
            GameObject& item =
                Element(list, "Item" + std::to_string(i), {0, 1200.0f - 120.0f * (i + 1)}, {300, 110});
            Button& b = item.AddComponent<Button>();
            b.onClick.AddListener([this, i] { clicked = i; });
        }
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicked = -1;
};

TEST_F(ScrollViewTest, DraggingScrollsTheContentInsteadOfClickingItsItems) {
    // Without inertia the content stops with the finger, so its end position is exact.
    scroll->inertia = false;
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-3f) << "starts at the top";
    Drag(3, {200, 300}, {200, 500}, 10);
    EXPECT_EQ(clicked, -1) << "a drag over an item does not click it";
    EXPECT_NEAR(content->anchoredPosition.y, -600.0f, 0.5f) << "the content follows the finger";
    Tap({200, 400});
    // After scrolling up by 200, item i starts at y 580 - 120 * i, so item 2 covers 340 to 450 and
    // holds the tap at 400.
    EXPECT_EQ(clicked, 2) << "a tap still clicks the item under it";
    clicked = -1;
    // Item 5 now covers y -20 to 90 and would hold this point, but the view's mask ends at 100.
    Tap({200, 50});
    EXPECT_EQ(clicked, -1) << "items scrolled out of the view are masked from pointers";
}

TEST_F(ScrollViewTest, ReleasedContentCoastsAndSlowsDown) {
    // Without limits no edge can stop the content early, so only the slowing down brings it to
    // rest.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    Drag(3, {200, 120}, {200, 400}, 5);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 100.0f);
    world.RunFrames(10);
    const float afterTen = content->anchoredPosition.y;
    EXPECT_GT(afterTen, released + 20.0f) << "inertia carries it on";
    world.RunFor(5.0);
    // Exactly zero is expected, so the speed must be cut off at some point and not just keep
    // shrinking.
    EXPECT_EQ(scroll->velocity().y, 0.0f) << "and it comes to rest";
}

TEST_F(ScrollViewTest, ContentDraggedPastTheEndIsHeldOrSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(3, {200, 400}, {200, 200}, 5);  // pulling the top of the list down into the view
    EXPECT_NEAR(content->anchoredPosition.y, -800.0f, 0.5f) << "clamped at the top";

    scroll->movementType = ScrollRect::MovementType::Elastic;
    // The touch is fed by hand because the position has to be read while the finger is still down;
    // Drag would release it first.
    InputFeed::TouchDown(4, {200, 400});
    world.RunFrames(1);
    InputFeed::TouchMove(4, {200, 200});
    world.RunFrames(1);
    const float stretched = content->anchoredPosition.y;
    EXPECT_LT(stretched, -800.0f);
    // Following the finger fully would move the content by 200, from -800 to -1000.
    EXPECT_GT(stretched, -1000.0f) << "an elastic pull gives less than the finger moved";
    InputFeed::TouchUp(4, {200, 200});
    world.RunFor(1.0);
    EXPECT_NEAR(content->anchoredPosition.y, -800.0f, 0.5f) << "and springs back";
}

TEST_F(ScrollViewTest, AScrollbarFollowsTheContentAndMovesIt) {
    GameObject& barObject = Element(*world.Find("Shop"), "Bar", {410, 100}, {20, 400});
    Scrollbar& bar = barObject.AddComponent<Scrollbar>();
    scroll->verticalScrollbar = &bar;
    // The bar is attached after the view was set up, and takes its size and value from the view
    // during this frame.
    world.RunFrames(1);
    // The handle's share is the view's height over the content's, here one third. A value of 1 is
    // the top, as with the normalized position.
    EXPECT_NEAR(bar.size(), 400.0f / 1200.0f, 1e-3f);
    EXPECT_NEAR(bar.value(), 1.0f, 1e-3f);
    // The press at y 480 falls in the top third of the bar, where the handle stands at value 1.
    // Pulling down must lower both the bar and the view.
    Drag(2, {420, 480}, {420, 300}, 6);
    world.RunFrames(1);
    EXPECT_LT(scroll->normalizedPosition().y, 0.7f);
    EXPECT_NEAR(scroll->normalizedPosition().y, bar.value(), 1e-3f);
}

}  // namespace
