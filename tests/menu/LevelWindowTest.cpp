#include <gtest/gtest.h>

#include "menu/LevelSelectionSizeToggle.h"
#include "menu/MainMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace {
using State = LevelSelectionSizeToggle::state;

class LevelWindowTest : public ::testing::Test {
protected:
    TestWorld world;

    LevelSelectionSizeToggle& Window(const char* name) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<RectTransform>().sizeDelta = {1000.0f, 300.0f};
        GameObject& content = GameObject::Create("Content");
        content.transform().SetParent(&object.transform(), false);
        auto& window = object.AddComponent<LevelSelectionSizeToggle>();
        window.selectionContent = &content.AddComponent<RectTransform>();
        return window;
    }
    float Width(const LevelSelectionSizeToggle& window) { return window.rect->sizeDelta.x; }
};

// A window opens by growing to its width; opening another closes it, and a click on an open window
// closes it.
TEST_F(LevelWindowTest, OpeningOneWindowClosesTheOtherAndAClickClosesAnOpenOne) {
    LevelSelectionSizeToggle& first = Window("First");
    LevelSelectionSizeToggle& second = Window("Second");
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(Width(first), 0.0f) << "a window starts closed";
    first.OnClick();
    ASSERT_TRUE(world.RunUntil([&] { return first.currentState == State::streched; }, 3.0));
    EXPECT_FLOAT_EQ(Width(first), 1000.0f);
    second.OnClick();
    EXPECT_EQ(first.currentState, State::shrinking);
    EXPECT_EQ(second.currentState, State::streching);
    ASSERT_TRUE(world.RunUntil([&] { return first.currentState == State::shrinked; }, 3.0));
    EXPECT_FLOAT_EQ(Width(first), 0.0f);
    ASSERT_TRUE(world.RunUntil([&] { return second.currentState == State::streched; }, 3.0));
    second.OnClick();
    EXPECT_EQ(second.currentState, State::shrinking);
    EXPECT_FALSE(MainMenuManager::LastLevelToggle) << "nothing is open any more";
    second.OnClick();
    EXPECT_EQ(second.currentState, State::streching) << "a closing window opens again";
}

// Without a row to focus the opening ends grown and the content stays put; with one, the content slides
// to the row (as far as the list can scroll) and the window ends grown.
TEST_F(LevelWindowTest, TheOpeningFocusesTheRowOnlyWhenThereIsOne) {
    LevelSelectionSizeToggle& window = Window("List");
    world.RunFrames(1);
    window.OnClick();
    ASSERT_TRUE(world.RunUntil([&] { return window.currentState == State::streched; }, 3.0));
    EXPECT_FLOAT_EQ(window.selectionContent->anchoredPosition.y, 0.0f);
    window.OnClick();
    world.RunFor(2.0);
    window.SetFocusTarget(2);
    window.OnClick();
    bool focused = false;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            focused = focused || window.currentState == State::focusing;
            return focused && window.currentState == State::streched;
        },
        3.0));
    EXPECT_NEAR(window.selectionContent->anchoredPosition.y, 2 * 108.0f + 10.0f, 1.0f);
    window.contentTravel = 50.0f;
    window.Focus(3);
    ASSERT_TRUE(world.RunUntil([&] { return window.currentState == State::streched; }, 3.0));
    EXPECT_NEAR(window.selectionContent->anchoredPosition.y, 50.0f, 1.0f);
    EXPECT_FLOAT_EQ(Width(window), 1000.0f);
}

// A window switched off while it was the open one forgets its close action.
TEST_F(LevelWindowTest, AWindowSwitchedOffIsNoLongerTheOpenOne) {
    LevelSelectionSizeToggle& window = Window("List");
    world.RunFrames(1);
    window.OnClick();
    ASSERT_TRUE(MainMenuManager::LastLevelToggle);
    window.gameObject().SetActive(false);
    EXPECT_FALSE(MainMenuManager::LastLevelToggle);
}
}  // namespace
