// The scripted player on the main menu's road, tapping through the real touch input.
#include <string>
#include <vector>

#include "autoplay/ScriptedPlayer.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/UiEventSystem.h"
#include "scenes/MainMenuWidgets.h"
#include "tests/menu/MenuTestWorld.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {
class MenuRoadTest : public MenuTestWorld, protected UiTestScene {
protected:
    InputSystem inputSystem;
    UiEventSystem uiEvents;
    std::vector<std::string> scenes;

    void SetUp() override {
        UseTestScreen();
        FreshInstall();
        SceneManager::RegisterScene("Game", [] { GameObject::Create("LevelStandIn"); });
        world.engine().AddSceneLoadedListener([this](const Scene& scene) { scenes.push_back(scene.name); });
    }
    std::vector<std::string> Taps() const {
        std::vector<std::string> taps;
        const std::string mark = "scripted player taps ";
        for (const auto& [level, line] : world.Log())
            if (line.rfind(mark, 0) == 0) taps.push_back(line.substr(mark.size()));
        return taps;
    }
};

// From the main panel the scripted player taps Play, the Assault card, level card 1 (once its window has
// opened far enough to take the tap) and the list's Play, and the level loads with level 1 chosen.
TEST_F(MenuRoadTest, TheScriptedPlayerTapsItsWayFromPlayIntoTheFirstAssaultLevel) {
    PlayerPrefs::SetInt("levelUnlocked-1", 1);
    PlayerPrefs::SetInt("nextLevel", 2);
    ASSERT_TRUE(OpenMenu());
    ScriptedPlayer& scripted = ScriptedPlayer::Install();
    world.ClearLog();
    ASSERT_TRUE(world.RunUntil([&] { return !scenes.empty() && scenes.back() == "Game"; }, 10.0));
    const std::vector<std::string> road = {"PlayButton", "AssaultModeCard", "LevelCard1", "LevelPlayButton"};
    EXPECT_EQ(Taps(), road);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1) << "card 1 was chosen over the next level, 2";
    EXPECT_EQ(LevelSelectionNew::modeSelection, LevelSelectionNew::ASSAULT);
    EXPECT_EQ(scripted.screens.MenuRoadStep(), road.size());
}

// Back in the menu after a level, the road starts again from Play.
TEST_F(MenuRoadTest, BackInTheMenuTheRoadStartsAgain) {
    ASSERT_TRUE(OpenMenu());
    ScriptedPlayer& scripted = ScriptedPlayer::Install();
    ASSERT_TRUE(world.RunUntil([&] { return !scenes.empty() && scenes.back() == "Game"; }, 10.0));
    ASSERT_TRUE(OpenMenu());
    world.ClearLog();
    ASSERT_TRUE(world.RunUntil([&] { return scenes.back() == "Game"; }, 10.0));
    EXPECT_EQ(Taps().front(), "PlayButton");
    EXPECT_EQ(scripted.screens.MenuRoadStep(), ScreenPresser::MenuRoad().size());
}

// A complete screen that stays up, with Home and Next; the scripted player taps it for two seconds.
class CompleteScreenTest : public MenuRoadTest {
protected:
    int home = 0;
    int next = 0;
    int answered = 0;

    void Answer(bool homeOnce) {
        SceneManager::RegisterScene("CompleteScreen", [this] {
            GameObject& canvas = MainMenuWidgets::Canvas("Complete", 0);
            MainMenuWidgets::Press(canvas, "LevelCompleteHomeButton", "HOME", {260, 80}, {-200, 0},
                                   Color::grey, [this] { ++home; });
            MainMenuWidgets::Press(canvas, "LevelCompleteNextButton", "NEXT", {260, 80}, {200, 0},
                                   Color::grey, [this] { ++next; });
        });
        ASSERT_TRUE(world.LoadScene("CompleteScreen"));
        ScriptedPlayer& scripted = ScriptedPlayer::Install();
        scripted.screens.pressHomeOnce = homeOnce;
        world.RunFor(2.0);
        answered = scripted.screens.LevelEndsAnswered();
    }
};

// A timed run goes home once from the first complete screen, and on to the next level after that.
TEST_F(CompleteScreenTest, ATimedRunGoesHomeOnceAndThenOnToTheNextLevel) {
    Answer(true);
    EXPECT_EQ(home, 1);
    EXPECT_GE(next, 2) << "the screen stays up here, so Next is tapped again and again";
    EXPECT_EQ(answered, home + next);
}

// A run that ends at its first level's end never goes home.
TEST_F(CompleteScreenTest, ARunToTheFirstLevelsEndNeverGoesHome) {
    Answer(false);
    EXPECT_EQ(home, 0);
    EXPECT_GE(next, 2);
    EXPECT_EQ(answered, next);
}
}  // namespace
