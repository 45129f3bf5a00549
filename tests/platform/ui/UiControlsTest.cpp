/*
 * Exercises the UI controls directly, with no layout or pointer routing: tests create named
 * objects, add a control, and drive it through its setters or through UIPress, which finds the
 * object by name. Listeners write into local vectors and counters, so the checks cover the final
 * value and also which changes were announced. No test here runs a frame, so every effect checked
 * must happen inside the call itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIPress.h"
#include "tests/support/TestWorld.h"

namespace {

class UiControlsTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(UiControlsTest, PressingAButtonByNameCallsItsListenersInOrder) {
    auto& button = GameObject::Create("PlayButton").AddComponent<Button>();
    std::vector<int> calls;
    button.onClick.AddListener([&] { calls.push_back(1); });
    // AddListener returns an id, which is kept because RemoveListener needs it to drop this one
    // listener.
    const int second = button.onClick.AddListener([&] { calls.push_back(2); });
    EXPECT_TRUE(UIPress::Press("PlayButton"));
    button.onClick.RemoveListener(second);
    EXPECT_TRUE(UIPress::Press("PlayButton"));
    // The first press gives 1, 2; with the second listener gone, the next press adds just 1.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST_F(UiControlsTest, AButtonThatCannotBeUsedIgnoresThePress) {
    GameObject& object = GameObject::Create("Shop");
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    button.interactable = false;
    EXPECT_FALSE(UIPress::Press("Shop"));
    // The previous block is lifted before the next is applied, so each refused press has a single
    // cause.
    button.interactable = true;
    button.SetEnabled(false);
    EXPECT_FALSE(UIPress::Press("Shop"));
    button.SetEnabled(true);
    object.SetActive(false);
    EXPECT_FALSE(UIPress::Press("Shop")) << "inactive objects cannot be found or pressed";
    EXPECT_FALSE(UIPress::Press("Nobody"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiControlsTest, AListenerAddedDuringAClickHearsTheNextOne) {
    auto& button = GameObject::Create("B").AddComponent<Button>();
    int late = 0;
    // The outer listener adds a new one on every click. Press one leaves one late listener,
    // uncalled; press two calls it and adds another, so late is 1, not 2.
    button.onClick.AddListener([&] { button.onClick.AddListener([&] { ++late; }); });
    button.Press();
    EXPECT_EQ(late, 0);
    button.Press();
    EXPECT_EQ(late, 1);
}

TEST_F(UiControlsTest, ToggleShowsItsMarkAndTellsRealChanges) {
    GameObject& object = GameObject::Create("AutoFire");
    auto& toggle = object.AddComponent<Toggle>();
    auto& mark = GameObject::Create("Check").AddComponent<Image>();
    toggle.graphic = &mark;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // A new toggle starts on, so one press turns it off and hides the mark.
    EXPECT_TRUE(UIPress::Press("AutoFire"));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    // The toggle is already off, so this is silent. The next call does change the state and the
    // mark but skips the listeners, leaving the press as the one change heard.
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.enabled());
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

TEST_F(UiControlsTest, SliderKeepsItsValueInRangeAndTellsChanges) {
    auto& slider = GameObject::Create("Volume").AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    struct Case {
        float set;
        float expected;
    };
    // The order matters: 1.7 is limited to 1 and -2 to 0, so the last case sets 0 on a slider
    // already at 0 and must not be told.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{1.7f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0f})) << "an unchanged value is not told";
    slider.SetRange(1.0f, 11.0f);
    slider.SetWholeNumbers(true);
    // DragTo takes a share of the range: 1 + 0.33 * 10 = 4.3, which whole numbers round to 4. The
    // normalized value then comes from the rounded one, (4 - 1) / 10 = 0.3.
    EXPECT_TRUE(slider.DragTo(0.33f));
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
    slider.interactable = false;
    EXPECT_FALSE(slider.DragTo(1.0f));
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
}

TEST_F(UiControlsTest, GraphicsCountTheirChangesForTheRenderer) {
    GameObject& object = GameObject::Create("Label");
    auto& text = object.AddComponent<Text>();
    const auto before = text.version();
    text.SetText("Play");
    text.SetText("Play");
    text.SetFontSize(-4);
    // The two counted changes are the first SetText and the font size, which is raised from -4 to
    // 0.
    EXPECT_EQ(text.version(), before + 2) << "setting the same string again changes nothing";
    EXPECT_EQ(text.fontSize(), 0);
    auto& bar = GameObject::Create("Bar").AddComponent<Image>();
    bar.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    bar.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
}

}  // namespace
