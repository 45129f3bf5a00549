// The launch road without a chosen level, played by the scripted player in the built program: from the
// start-up scenes through the main menu's Play, the Assault card, level card 1 and the loading panel
// into the level, won, its complete screen answered, and the run over.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "tests/support/ProcessRun.h"

namespace {

class MenuRoadScenarioTest : public ::testing::Test {
protected:
    std::string dir =
        (std::filesystem::temp_directory_path() / ("offline-shooter-menu-road-" + std::to_string(::getpid())))
            .string();
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

double LoadedAt(const std::string& output, const std::string& scene) {
    std::smatch line;
    const std::regex loaded("scene " + scene + R"( loaded at ([0-9.]+) s)");
    return std::regex_search(output, line, loaded) ? std::stod(line[1]) : -1.0;
}

TEST_F(MenuRoadScenarioTest,
       WithoutAChosenLevelTheScriptedPlayerGoesThroughTheMenuIntoTheFirstLevelAndWinsIt) {
    const ProcessRun run = RunGame("--headless --autoplay --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t at = run.output.find("scene MainMenu loaded");
    ASSERT_NE(at, std::string::npos) << run.output;
    for (const char* tap : {"PlayButton", "AssaultModeCard", "LevelCard1", "LevelPlayButton"}) {
        const std::size_t next = run.output.find(std::string("scripted player taps ") + tap, at);
        ASSERT_NE(next, std::string::npos) << tap << " in order after the menu\n" << run.output;
        at = next;
    }
    ASSERT_NE(run.output.find("scene Game loaded", at), std::string::npos) << run.output;
    // Four taps half a second apart, then the first load's two seconds on the loading panel.
    const double menu = LoadedAt(run.output, "MainMenu");
    const double level = LoadedAt(run.output, "Game");
    EXPECT_GT(level - menu, 3.5) << run.output;
    EXPECT_LT(level - menu, 4.6) << run.output;
    EXPECT_NE(run.output.find("level assault 1 won at"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scripted player taps LevelCompleteNextButton"), std::string::npos);
    EXPECT_NE(run.output.find("ending in scene Game"), std::string::npos)
        << "the run ends after the level's road";

    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("levelUnlocked-1"), 1);
    EXPECT_EQ(store->GetInt("currentLevel"), 2);
    EXPECT_EQ(store->GetInt("LoadingAdNotShow_Once"), 1) << "the first load went through the loading panel";
}

}  // namespace
