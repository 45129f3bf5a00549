// The first cover level, played by the scripted player in the built program: it takes cover, stands and
// fires through the waves until the level is won, and the store holds the cover mode's progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/store/PrefsStore.h"
#include "tests/support/ProcessRun.h"

namespace {

class CoverLevelScenarioTest : public ::testing::Test {
protected:
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-cover-scenario-" + std::to_string(::getpid())))
                          .string();
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CoverLevelScenarioTest, TheScriptedPlayerWinsTheFirstCoverLevelWaveByWave) {
    const ProcessRun run = RunGame("--headless --autoplay --mode cover --level 1 --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch line;
    const std::regex won(R"(level cover 1 won at ([0-9.]+) s: kills ([0-9]+), )");
    ASSERT_TRUE(std::regex_search(run.output, line, won)) << run.output;
    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CoverStrikeLevelUnlocked-1"), 1);
    EXPECT_EQ(store->GetInt("CoverStrikeCurrentLevel"), 2);
    EXPECT_EQ(store->GetInt("MissionComplete"), 1);
    EXPECT_GE(std::stoi(line[2]), 8) << "the first level's quota";
    EXPECT_EQ(store->GetInt("Death"), 0);
}

}  // namespace
