// What a level starts with besides its layout: the first Sniper level's scope lesson, the layout's
// weather, day or night, and the statics the soldiers read.
#include <gtest/gtest.h>

#include "campaign/screens/SceneStart.h"
#include "platform/render/Light.h"
#include "player/InputControl.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// The manager hides the fire button and shows the zoom hint as soon as it is switched on, then
// waits for a zoom press on the player's input and swaps the two back. Bare objects stand in for
// LevelFixture here, so the player can start without an input.
TEST(LevelStartTest, TheFirstSniperLevelHandsOverTheFireButtonAtTheFirstZoom) {
    TestWorld world;
    LevelSelectionNew::modeSelection = LevelSelectionNew::SNIPER;
    PlayerPrefs::SetInt("sniperCurrentLevel", 1);
    // The input is read, not run: its object stays switched off.
    auto& inputHolder = GameObject::Create("Input");
    inputHolder.SetActive(false);
    auto& input = inputHolder.AddComponent<InputControl>();
    auto& player = GameObject::Create("FPS Player").AddComponent<FPSPlayer>();
    auto& holder = GameObject::Create("GameManager");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<GameManager>();
    manager.runsCampaignLevel = true;
    manager.fpsPlayer = &player;
    manager.sniperLevelObjectives.assign(16, LevelFixture::PlainRecord(1));
    auto& fire = GameObject::Create("Fire");
    auto& hint = GameObject::Create("ZoomHint");
    hint.SetActive(false);
    manager.fireObjects.emplace_back(&fire);
    manager.zoomObjects.emplace_back(&hint);
    // Switching the holder on starts the manager, so the fields above have to be filled first. The
    // checks below come before a frame has run, so the swap belongs to the start itself.
    holder.SetActive(true);
    EXPECT_FALSE(fire.activeSelf()) << "the scope comes first";
    EXPECT_TRUE(hint.activeSelf());
    world.RunFrames(1);
    // One frame has already passed without an input on the player, which the manager must
    // tolerate. With the input in place but no press, three more frames leave the button hidden.
    player.InputComponent = &input;
    world.RunFrames(3);
    EXPECT_FALSE(fire.activeSelf());
    input.zoomPress = true;
    world.RunFrames(1);
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_FALSE(hint.activeSelf());
}

TEST(LevelStartTest, LaterSniperLevelsAndAWonFirstLevelStartWithTheFireButton) {
    // Either condition alone skips the lesson: level 1 with its win stored, or level 2 with no win
    // stored.
    for (const auto& [levelNumber, won] : {std::pair{1, true}, std::pair{2, false}}) {
        // The lambda takes won as a copy of its own (won = won), because C++17 does not let a
        // lambda capture a structured binding directly.
        LevelFixture level(LevelSelectionNew::SNIPER, levelNumber, LevelFixture::PlainRecord(1),
                           [&, won = won](TestWorld&) {
                               if (won) PlayerPrefs::SetInt("sniperLevelUnlocked-1", 1);
                           });
        // A fresh manager over the same store, with its controls in place.
        auto& fire = GameObject::Create("Fire");
        auto& holder = GameObject::Create("Second");
        holder.SetActive(false);
        auto& manager = holder.AddComponent<GameManager>();
        manager.runsCampaignLevel = true;
        manager.fireObjects.emplace_back(&fire);
        // The fixture's manager is destroyed and a frame passes, so that it is gone before the
        // second one is switched on and reads the store.
        GameObject::Destroy(level.manager->gameObject());
        level.world.RunFrames(1);
        holder.SetActive(true);
        EXPECT_TRUE(fire.activeSelf()) << "level " << levelNumber;
    }
}

// Three statics are preset to values other than those the set-up must leave, so an untouched one
// fails the test. purchaseButtonPresed is preset to true and has to survive.
TEST(LevelStartTest, TheSetUpResetsWhatTheSoldiersReadOncePerLevel) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(), [](TestWorld&) {
        GameManager::isFirstNade = false;
        GameManager::isFirstFire = false;
        GameManager::totalFiringAgents = 4;
        GameManager::purchaseButtonPresed = true;
    });
    EXPECT_TRUE(GameManager::isFirstNade);
    EXPECT_TRUE(GameManager::isFirstFire);
    EXPECT_EQ(GameManager::totalFiringAgents, 0);
    EXPECT_TRUE(GameManager::purchaseButtonPresed) << "the menu's request outlives the level";
    EXPECT_EQ(PlayerPrefs::GetInt("Start_CutScene"), 1);
}

struct WeatherCase {
    int level;
    bool grey;
    bool rain;
};

class WeatherTest : public ::testing::TestWithParam<WeatherCase> {};

TEST_P(WeatherTest, FollowsTheLayoutNumber) {
    LevelFixture level;
    auto& rain = GameObject::Create("Rain");
    rain.SetActive(false);
    level.manager->rainOBJs.emplace_back(&rain);
    // Grey counts only as a change: were the fog grey before the call, a grey case would fail
    // rather than pass by accident.
    const Color before = RenderSettings::fogColor;
    level.manager->SetWeather(GetParam().level);
    const Color grey(0.36f, 0.36f, 0.36f, 1.0f);
    EXPECT_EQ(RenderSettings::fogColor == grey && !(before == grey), GetParam().grey);
    EXPECT_EQ(level.manager->isRain, GetParam().rain);
    EXPECT_EQ(rain.activeSelf(), GetParam().rain);
    level.world.RunFor(10.0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WeatherTest,
                         ::testing::Values(WeatherCase{1, false, false}, WeatherCase{3, true, false},
                                           WeatherCase{6, true, false}, WeatherCase{18, true, false},
                                           WeatherCase{10, false, true}, WeatherCase{20, false, true}));

// Both objects start switched on, so the first day level must switch Night off. Level 12 leaves
// Night off, so level 3 must switch it back on. Levels 0 and 13 both count as night.
TEST(LevelStartTest, DayAndNightFollowTheLevelNumber) {
    TestWorld world;
    auto& start = GameObject::Create("Scene Start").AddComponent<SceneStart>();
    start.Day = &GameObject::Create("Day");
    start.Night = &GameObject::Create("Night");
    for (int level : {1, 2, 4, 5, 7, 10, 11, 12}) {
        start.SetWeather(level);
        EXPECT_TRUE(start.Day->activeSelf()) << level;
        EXPECT_FALSE(start.Night->activeSelf()) << level;
    }
    for (int level : {3, 6, 8, 9, 13, 0}) {
        start.SetWeather(level);
        EXPECT_TRUE(start.Night->activeSelf()) << level;
    }
}

}  // namespace
