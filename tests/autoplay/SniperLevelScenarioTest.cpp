// The first Sniper level, played by the scripted player in the built program: from his lookout he scopes
// in on the soldier about a hundred metres off, drops him, the last kill's finish plays, the level is won
// and its complete screen answered, and the store holds the Sniper mode's progress and the rewards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/store/PrefsStore.h"
#include "tests/support/ProcessRun.h"

namespace {

class SniperLevelScenarioTest : public ::testing::Test {
protected:
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-sniper-scenario-" + std::to_string(::getpid())))
                          .string();
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SniperLevelScenarioTest, TheScriptedSniperDropsTheFirstLevelsSoldierAndTheLevelIsWon) {
    const ProcessRun run = RunGame("--headless --autoplay --mode sniper --level 1 --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch line;
    const std::regex won(
        R"(level sniper 1 won at ([0-9.]+) s: kills ([0-9]+), experience ([0-9]+), gold ([0-9]+), )"
        R"(secretPoints ([0-9]+))");
    ASSERT_TRUE(std::regex_search(run.output, line, won)) << run.output;
    EXPECT_GE(std::stoi(line[2]), 1);
    EXPECT_NE(run.output.find("scripted player taps LevelCompleteNextButton"), std::string::npos)
        << "the run ends once the complete screen has been answered";

    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("sniperLevelUnlocked-1"), 1);
    EXPECT_EQ(store->GetInt("sniperNextLevel"), 2);
    EXPECT_EQ(store->GetInt("sniperCurrentLevel"), 2);
    EXPECT_EQ(store->GetInt("MissionComplete"), 1);
    EXPECT_EQ(store->GetInt("Death"), 0);
    // A new player starts with nothing: what the store holds is what the level line paid.
    EXPECT_EQ(store->GetInt("TempExperience"), std::stoi(line[3]));
    EXPECT_EQ(store->GetInt("gold"), std::stoi(line[4]));
    EXPECT_EQ(store->GetInt("secretPoints"), std::stoi(line[5]));
    EXPECT_GT(std::stoi(line[3]), 0);
}

}  // namespace
