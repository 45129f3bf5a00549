#include <set>
#include <string>
#include <vector>

#include "foundation/GameManagerStatic.h"
#include "foundation/SaveManager.h"
#include "menu/Hints.h"
#include "platform/time/Time.h"
#include "platform/ui/ScrollRect.h"
#include "tests/menu/MenuTestWorld.h"

namespace {
class MainMenuStartTest : public MenuTestWorld {
protected:
    std::string loaded;
    void SetUp() override {
        FreshInstall();
        SceneManager::RegisterScene("Game", [] { GameObject::Create("LevelStandIn"); });
        world.engine().AddSceneLoadedListener([this](const Scene& scene) { loaded = scene.name; });
    }
};

// The whole road a player taps: Play, the Assault card, level card 1 and Play again; the loading panel
// comes up with a hint and, on the first load, "Game" follows two seconds later with the mode and the
// level written where the level reads them.
TEST_F(MainMenuStartTest, PlayTheAssaultCardLevelOneAndPlayTakeThePlayerIntoTheLevel) {
    PlayerPrefs::SetInt("CampMode", LevelSelectionNew::SNIPER);
    ASSERT_TRUE(OpenMenu());
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(Shown("ModeSelection"));
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    OpenList("AssaultModeCard");
    ASSERT_TRUE(Tap("LevelCard1"));
    ASSERT_TRUE(Tap("LevelPlayButton"));
    const double opened = Time::realtimeSinceStartupAsDouble;
    EXPECT_TRUE(Shown("LoadingPanel"));
    int hintsShown = 0;
    for (int hint = 1; hint <= 4; ++hint)
        hintsShown += Shown(("Hint" + std::to_string(hint)).c_str()) ? 1 : 0;
    EXPECT_EQ(hintsShown, 1);
    ASSERT_TRUE(world.RunUntil([&] { return loaded == "Game"; }, 5.0));
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble - opened, 2.0, 0.05);
    EXPECT_EQ(LevelSelectionNew::modeSelection, LevelSelectionNew::ASSAULT);
    EXPECT_EQ(PlayerPrefs::GetInt("CampMode"), LevelSelectionNew::ASSAULT);
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 1);
    EXPECT_EQ(MainMenuManager::MenuCount, 1);
}

// The previous scene's request decides the first screen: the continue button of a result opens the
// modes; without a request the main panel shows and a later session's return flag is cleared.
TEST_F(MainMenuStartTest, TheMenuOpensOnTheScreenThePreviousSceneAskedFor) {
    SaveManager::Bootstrap().state.nextButtonPressed = 1;
    ASSERT_TRUE(OpenMenu());
    EXPECT_TRUE(Shown("ModeSelection"));
    EXPECT_FALSE(Shown("MainMenuPanel"));
    EXPECT_EQ(SaveManager::Bootstrap().state.nextButtonPressed, 0) << "the request is consumed";
    EXPECT_EQ(PlayerPrefs::GetInt("MainMenuCount"), 0);

    world.Kill();
    FreshInstall();
    PlayerPrefs::SetInt("MainMenuCount", 1);
    PlayerPrefs::SetInt("SessionCount", 2);
    GameManagerStatic::Instance().isBackFromOfflineMode = true;
    ASSERT_TRUE(OpenMenu());
    EXPECT_TRUE(Shown("MainMenuPanel"));
    EXPECT_FALSE(GameManagerStatic::Instance().isBackFromOfflineMode);

    world.Kill();
    FreshInstall();
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(PlayerPrefs::GetInt("MainMenuCount"), 1) << "counted from the first plain start";
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(PlayerPrefs::GetInt("MainMenuCount"), 1) << "no visit counts before a first level is done";
    PlayerPrefs::SetInt("sniperLevelUnlocked-1", 1);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(PlayerPrefs::GetInt("MainMenuCount"), 3);
}

// The main panel's other buttons are there and say once that their screens come later; the carousel's
// hint slides to the bot matches and back; the modes' Back returns to the main panel.
TEST_F(MainMenuStartTest, TheOtherButtonsAnswerAndTheCarouselSlidesBetweenItsScreens) {
    ASSERT_TRUE(OpenMenu());
    for (const char* button : {"StoreButton", "LoadoutButton", "DailyRewardsButton", "SettingButton",
                               "SocialMediaButton", "QuitButton"}) {
        world.ClearLog();
        ASSERT_TRUE(Tap(button)) << button;
        ASSERT_TRUE(Tap(button)) << button;
        int said = 0;
        for (const auto& [level, line] : world.Log())
            said +=
                line.find(std::string(button) + " comes with a later screen") != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, 1) << button;
        EXPECT_TRUE(Shown("MainMenuPanel"));
    }
    ASSERT_TRUE(Tap("PlayButton"));
    ScrollRect& carousel = *Menu().ModeScrollRect;
    ASSERT_TRUE(Tap("BotMatchesButton"));
    EXPECT_FLOAT_EQ(carousel.normalizedPosition().x, 1.0f);
    ASSERT_TRUE(Tap("CampaignButton"));
    EXPECT_FLOAT_EQ(carousel.normalizedPosition().x, 0.0f);
    ASSERT_TRUE(Tap("BotMatchesButton"));
    ASSERT_TRUE(Tap("ModesBackButton"));
    EXPECT_TRUE(Shown("MainMenuPanel"));
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_FLOAT_EQ(carousel.normalizedPosition().x, 0.0f) << "Play opens the campaign's side";
}

// Hints show one at a time, change every second, and stop changing once switched off.
TEST_F(MainMenuStartTest, HintsShowOneAtATimeAndStopWhenSwitchedOff) {
    GameObject& holder = GameObject::Create("Hints");
    holder.SetActive(false);
    auto& hints = holder.AddComponent<Hints>();
    for (int i = 0; i < 4; ++i) {
        GameObject& hint = GameObject::Create("Hint");
        hint.transform().SetParent(&holder.transform(), false);
        hint.SetActive(false);
        hints.HintObjects.emplace_back(&hint);
    }
    holder.SetActive(true);
    std::set<int> seen;
    int changes = 0;
    int last = -1;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        int shown = 0;
        for (const Ref<GameObject>& hint : hints.HintObjects)
            shown += hint->activeSelf() ? 1 : 0;
        ASSERT_EQ(shown, 1) << "frame " << frame;
        seen.insert(hints.temp);
        world.RunFrames(1);
        if (hints.temp != last) ++changes;
        last = hints.temp;
    }
    EXPECT_GT(seen.size(), 2u) << "the hints take turns";
    EXPECT_LE(changes, 13) << "at most one new pick a second";
    holder.SetActive(false);
    holder.SetActive(true);
    const int picked = hints.temp;
    holder.SetActive(false);
    world.RunFor(3.0);
    EXPECT_EQ(hints.temp, picked) << "a switched-off holder picks no more";
}
}  // namespace
