/*
 * Checks how finishing a level moves the stored progress of each campaign mode, and what the Next
 * and Restart buttons then do with it. A test seeds the store, picks the mode in the shared static
 * selection, makes or loads a manager and calls it, then reads the keys back. Unlocking has to
 * come before a button press where the press depends on its outcome: it moves the current level on
 * and raises the flag that Next uses up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/GameManager.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

using Keys = std::vector<std::pair<std::string, int>>;

// A store as the first-run seeding leaves it, then the case's own keys.
void Seed(const Keys& keys) {
    // Index 0 of each mode's flags is set from the start, while the level numbers in the tests
    // begin at 1.
    for (const char* first : {"levelUnlocked-0", "sniperLevelUnlocked-0", "CoverStrikeLevelUnlocked-0"})
        PlayerPrefs::SetInt(first, 1);
    for (const char* one : {"currentLevel", "nextLevel", "LevelCount", "sniperCurrentLevel",
                            "sniperNextLevel", "CoverStrikeCurrentLevel", "CoverStrikeNextLevel"})
        PlayerPrefs::SetInt(one, 1);
    // The case's keys go in last, so they override the defaults above.
    for (const auto& [key, value] : keys)
        PlayerPrefs::SetInt(key, value);
}

// Leaves the manager's panels and texts unassigned; a test that checks some of them sets those
// itself.
GameManager& Manager() {
    return GameObject::Create("GameManager").AddComponent<GameManager>();
}

// One completion: the mode being played, the keys laid over the seeded store, the keys expected
// afterwards, and whether the mode's last level has now been finished. Only the keys listed in
// after are checked, so a key that must stay unchanged has to be listed too.
struct UnlockCase {
    const char* name;
    int mode;
    Keys before;
    Keys after;
    bool allCompleted;
};

class UnlockNextLevelTest : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockNextLevelTest, AdvancesTheRunningModesKeys) {
    const UnlockCase& c = GetParam();
    TestWorld world;
    Seed(c.before);
    LevelSelectionNew::modeSelection = c.mode;
    GameManager& manager = Manager();
    manager.UnlockNextLevel();
    // A key that was never written reads as 0, so an expected 0 means that the level was not
    // unlocked.
    for (const auto& [key, value] : c.after)
        EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_EQ(manager.isAllLevelCompleted, c.allCompleted);
    ASSERT_TRUE(SaveManager::Instance);
    EXPECT_EQ(SaveManager::Instance->state.loadFirstTime, 1) << "every completion ends the first-run seeding";
    // The progress must reach the store as well, not just the state in memory.
    EXPECT_TRUE(PlayerPrefs::HasKey("save"));
}

// A first completion sets the level's own flag and moves the current and next level up by one:
// assault 3 becomes 4. A replay instead jumps to the frontier, as from 2 to 6, and leaves the
// flags alone. The sniper replays are marked by the flag after the level played, such as flag 3
// for level 2. At the cap the level stays put, but the road keys differ: sniper's remains 16,
// while cover's goes one past its cap, from 10 to 11. Bot match modes move no level, yet still end
// the first-run seeding.
INSTANTIATE_TEST_SUITE_P(
    Modes, UnlockNextLevelTest,
    ::testing::Values(
        UnlockCase{"AssaultFirstCompletion",
                   LevelSelectionNew::ASSAULT,
                   {{"currentLevel", 3}, {"nextLevel", 3}, {"LevelCount", 3}, {"levelUnlocked-1", 1}},
                   {{"levelUnlocked-3", 1},
                    {"nextLevel", 4},
                    {"currentLevel", 4},
                    {"LevelCount", 4},
                    {"AssaultFullUnlocked", 4},
                    {"LevelIndex", 0}},
                   false},
        UnlockCase{"AssaultRoadKeyAheadBecomesTwenty",
                   LevelSelectionNew::ASSAULT,
                   {{"currentLevel", 3}, {"nextLevel", 3}, {"LevelCount", 3}, {"AssaultFullUnlocked", 9}},
                   {{"currentLevel", 4}, {"AssaultFullUnlocked", 20}},
                   false},
        UnlockCase{"AssaultReplayMovesToTheFrontierWithoutUnlocking",
                   LevelSelectionNew::ASSAULT,
                   {{"currentLevel", 2}, {"levelUnlocked-2", 1}, {"nextLevel", 6}, {"LevelCount", 6}},
                   {{"currentLevel", 6}, {"nextLevel", 6}, {"LevelCount", 6}, {"levelUnlocked-6", 0}},
                   false},
        UnlockCase{"AssaultReplayPastTheRoadEndFollowsTheCounter",
                   LevelSelectionNew::ASSAULT,
                   {{"currentLevel", 5}, {"levelUnlocked-5", 1}, {"levelUnlocked-80", 1}, {"LevelCount", 90}},
                   {{"nextLevel", 91}, {"currentLevel", 91}},
                   false},
        UnlockCase{"AssaultAtTheCap",
                   LevelSelectionNew::ASSAULT,
                   {{"currentLevel", 5000}, {"nextLevel", 5000}, {"LevelCount", 5000}},
                   {{"currentLevel", 5000}, {"nextLevel", 5000}, {"levelUnlocked-5000", 1}},
                   true},
        UnlockCase{"SniperFirstCompletion",
                   LevelSelectionNew::SNIPER,
                   {{"sniperCurrentLevel", 4}, {"sniperNextLevel", 4}},
                   {{"sniperLevelUnlocked-4", 1},
                    {"sniperNextLevel", 5},
                    {"sniperCurrentLevel", 5},
                    {"SniperFullUnlocked", 5}},
                   false},
        UnlockCase{"SniperAtTheCapStaysThere",
                   LevelSelectionNew::SNIPER,
                   {{"sniperCurrentLevel", 16}, {"sniperNextLevel", 16}, {"SniperFullUnlocked", 16}},
                   {{"sniperLevelUnlocked-16", 1},
                    {"sniperCurrentLevel", 16},
                    {"sniperNextLevel", 16},
                    {"SniperFullUnlocked", 16}},
                   true},
        UnlockCase{"SniperReplayWithEveryLevelDoneStepsOn",
                   LevelSelectionNew::SNIPER,
                   {{"sniperCurrentLevel", 7}, {"sniperLevelUnlocked-8", 1}, {"sniperLevelUnlocked-16", 1}},
                   {{"sniperCurrentLevel", 8}, {"sniperNextLevel", 8}},
                   false},
        UnlockCase{"SniperReplayGoesBackToTheFrontier",
                   LevelSelectionNew::SNIPER,
                   {{"sniperCurrentLevel", 2}, {"sniperLevelUnlocked-3", 1}, {"sniperNextLevel", 9}},
                   {{"sniperCurrentLevel", 9}, {"sniperNextLevel", 9}, {"sniperLevelUnlocked-2", 0}},
                   false},
        UnlockCase{"CoverFirstCompletion",
                   LevelSelectionNew::COVERSTRIKE,
                   {{"CoverStrikeCurrentLevel", 1}},
                   {{"CoverStrikeLevelUnlocked-1", 1},
                    {"CoverStrikeNextLevel", 2},
                    {"CoverStrikeCurrentLevel", 2},
                    {"CoverFullUnlocked", 2}},
                   false},
        UnlockCase{"CoverAtTheCapFinishesItsRoad",
                   LevelSelectionNew::COVERSTRIKE,
                   {{"CoverStrikeCurrentLevel", 10}, {"CoverStrikeNextLevel", 10}, {"CoverFullUnlocked", 10}},
                   {{"CoverStrikeLevelUnlocked-10", 1},
                    {"CoverStrikeCurrentLevel", 10},
                    {"CoverStrikeNextLevel", 10},
                    {"CoverFullUnlocked", 11}},
                   true},
        UnlockCase{"BotMatchModesChangeNothing",
                   LevelSelectionNew::MULTIPLAYER,
                   {{"currentLevel", 3}},
                   {{"currentLevel", 3}, {"levelUnlocked-3", 0}, {"sniperCurrentLevel", 1}},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 31 has no layout of its own, so finishing 30 for the first time stores a random pick from
// 1 to 30 in LevelIndex. The pick is checked by range because its value varies.
TEST(UnlockNextLevelTest, TheFirstCompletionOfLevelThirtyDrawsALayoutForThirtyOneAndAReplayDoesNot) {
    TestWorld world;
    Seed({{"currentLevel", 30}, {"nextLevel", 30}, {"LevelCount", 30}});
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    GameManager& manager = Manager();
    manager.UnlockNextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 31);
    const int drawn = PlayerPrefs::GetInt("LevelIndex");
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 30);

    // 99 lies outside the range of a draw, so a new draw during the replay could not go unnoticed.
    PlayerPrefs::SetInt("LevelIndex", 99);
    PlayerPrefs::SetInt("currentLevel", 12);
    PlayerPrefs::SetInt("levelUnlocked-12", 1);
    manager.UnlockNextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 99) << "a replay draws no layout";
    // The replay of level 12 returns to the frontier that the first completion had moved to 31.
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 31);
}

// Plays each mode from level 1 and keeps completing past its end, checking the bounds after each
// step and not just at the finish.
TEST(UnlockNextLevelTest, TheCurrentLevelStaysWithinItsCapThroughAWholeRun) {
    TestWorld world;
    Seed({});
    GameManager& manager = Manager();
    for (const auto& [mode, key, cap] :
         {std::tuple{LevelSelectionNew::SNIPER, "sniperCurrentLevel", 16},
          std::tuple{LevelSelectionNew::COVERSTRIKE, "CoverStrikeCurrentLevel", 10}}) {
        LevelSelectionNew::modeSelection = mode;
        // Three completions more than the mode has levels, 19 for sniper and 13 for cover, so the
        // last ones start from the cap.
        for (int i = 0; i < cap + 3; ++i) {
            manager.UnlockNextLevel();
            EXPECT_GE(PlayerPrefs::GetInt(key), 1);
            EXPECT_LE(PlayerPrefs::GetInt(key), cap) << key << " after completion " << i + 1;
        }
        EXPECT_TRUE(manager.isAllLevelCompleted);
        // Cleared by hand, as no Next button is pressed here; otherwise the flag left by sniper
        // would satisfy the check for cover.
        manager.isAllLevelCompleted = false;
    }
}

// The first press after the last level shows the panel in place of loading and clears the flag;
// the second press loads the scene as usual.
TEST(NextButtonTest, LoadsTheNextLevelOrShowsTheCompletedPanelOnce) {
    TestWorld world;
    bool gameBuilt = false;
    SceneManager::RegisterScene("Game", [&gameBuilt] { gameBuilt = true; });
    Seed({{"sniperCurrentLevel", 16}, {"sniperNextLevel", 16}});
    LevelSelectionNew::modeSelection = LevelSelectionNew::SNIPER;
    GameManager& manager = Manager();
    manager.sniperLevelsCompletedPanel = &GameObject::Create("Sniper Done");
    manager.sniperLevelsCompletedPanel->SetActive(false);
    manager.loadingPanel = &GameObject::Create("Loading");
    manager.loadingPanel->SetActive(false);
    // Finishing sniper level 16 raises the flag that the first press reads.
    manager.UnlockNextLevel();
    ASSERT_TRUE(manager.isAllLevelCompleted);
    manager._NextButton();
    // Gives a wrongly started load a few frames to show itself before gameBuilt is checked.
    world.RunFrames(3);
    EXPECT_TRUE(manager.sniperLevelsCompletedPanel->activeSelf());
    EXPECT_FALSE(manager.loadingPanel->activeSelf());
    EXPECT_FALSE(gameBuilt);
    EXPECT_FALSE(manager.isAllLevelCompleted) << "the panel shows once";

    // Time is stopped to imitate an end screen: the button must set it running again, or the next
    // level would start frozen.
    Time::timeScale = 0.0f;
    manager._NextButton();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(manager.loadingPanel->activeSelf());
    // The scene need not be built within the press itself, so the test waits for it, for 2 s at
    // most.
    EXPECT_TRUE(world.RunUntil([&gameBuilt] { return gameBuilt; }, 2.0));
}

// No completion comes first, so the button alone must bring the store in line: nextLevel is 7, and
// both currentLevel, at 2, and LevelCount, at 5, are raised to it.
TEST(NextButtonTest, AssaultTakesTheNextLevelAsTheFrontier) {
    TestWorld world;
    SceneManager::RegisterScene("Game", [] {});
    Seed({{"currentLevel", 2}, {"nextLevel", 7}, {"LevelCount", 5}});
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    GameManager& manager = Manager();
    manager._NextButton();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), 7);
}

// Completing a level has already moved the stored level on by the time the player can press
// Restart, so the button must write the running level back before it reloads. The three modes go
// through the same steps, each in its own world.
TEST(RestartButtonTest, ReplaysTheRunningLevelNotTheUnlockedOne) {
    for (const auto& [mode, key] : {std::pair{LevelSelectionNew::ASSAULT, "currentLevel"},
                                    std::pair{LevelSelectionNew::SNIPER, "sniperCurrentLevel"},
                                    std::pair{LevelSelectionNew::COVERSTRIKE, "CoverStrikeCurrentLevel"}}) {
        TestWorld world;
        int builds = 0;
        SceneManager::RegisterScene("Game", [&builds] {
            ++builds;
            // Each build makes its own manager, so the one fetched below belongs to the first
            // build and is not used once the reload has run.
            GameObject::Create("GameManager").AddComponent<GameManager>();
        });
        // Assault's frontier counter stands at the running level on its first completion.
        Seed({{key, 4}, {"nextLevel", 4}, {"LevelCount", 4}});
        LevelSelectionNew::modeSelection = mode;
        ASSERT_TRUE(world.LoadScene("Game"));
        GameManager& manager = *GameManager::Instance;
        // The running level as the manager remembers it, apart from the store. Both fields are set
        // whatever the mode, so the loop body needs no cases.
        manager.levelIndexAnalytics = 4;
        manager.sniperLevelIndex = 4;
        manager.UnlockNextLevel();
        // Shows that the store really moved to 5; without that, finding 4 after the restart would
        // prove nothing.
        EXPECT_EQ(PlayerPrefs::GetInt(key), 5);
        Time::timeScale = 0.0f;
        manager._RestartButton();
        EXPECT_EQ(PlayerPrefs::GetInt(key), 4) << key;
        EXPECT_EQ(Time::timeScale, 1.0f);
        world.RunFrames(2);
        // One build comes from LoadScene and the second from the restart.
        EXPECT_EQ(builds, 2) << "the same scene is built again";
    }
}

}  // namespace

namespace {

// Once level 80 is unlocked, Next ends the assault road with its panel instead of loading a level,
// while the stored level still moves on.
TEST(NextButtonTest, PastTheAssaultRoadsEndShowsTheCompletedPanelInsteadOfLoading) {
    TestWorld world;
    bool gameBuilt = false;
    SceneManager::RegisterScene("Game", [&gameBuilt] { gameBuilt = true; });
    // Level 12 carries its own flag, so this is a replay; flag 80 marks the road as finished. Mode
    // starts at 3 so that its reset to 0 can be seen.
    Seed({{"currentLevel", 12},
          {"levelUnlocked-12", 1},
          {"levelUnlocked-80", 1},
          {"LevelCount", 90},
          {"nextLevel", 90},
          {"Mode", 3}});
    LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
    GameManager& manager = Manager();
    manager.assaultLevelsCompletedPanel = &GameObject::Create("Assault Done");
    manager.assaultProgressText = &GameObject::Create("Assault Progress");
    manager.loadingPanel = &GameObject::Create("Loading");
    // Hidden up front, so a panel or text found active later was shown by the button.
    for (auto* object :
         {&manager.assaultLevelsCompletedPanel, &manager.assaultProgressText, &manager.loadingPanel})
        (*object)->SetActive(false);
    manager.UnlockNextLevel();
    // LevelCount goes from 90 to 91 and nextLevel takes the same value, although the level played
    // was 12.
    EXPECT_EQ(PlayerPrefs::GetInt("nextLevel"), 91) << "a replay past the road's end follows the counter";
    manager._NextButton();
    world.RunFrames(3);
    EXPECT_TRUE(manager.assaultLevelsCompletedPanel->activeSelf());
    EXPECT_TRUE(manager.assaultProgressText->activeSelf());
    EXPECT_FALSE(manager.loadingPanel->activeSelf());
    EXPECT_FALSE(gameBuilt);
    EXPECT_EQ(PlayerPrefs::GetInt("Mode"), 0);
    // The press carries the frontier over to the current level even though no scene is loaded.
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 91);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCount"), 91);
}

}  // namespace
