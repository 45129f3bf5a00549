// The whole road of a first Assault level, played by the scripted player in the built program: from
// the start-up scenes to the level won and its complete screen answered, and what the store then holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "foundation/Helper.h"
#include "foundation/XmlRecord.h"
#include "platform/store/PrefsStore.h"
#include "tests/support/ProcessRun.h"

namespace {

class AssaultLevelScenarioTest : public ::testing::Test {
protected:
    std::string dir =
        (std::filesystem::temp_directory_path() / ("offline-shooter-scenario-" + std::to_string(::getpid())))
            .string();
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// The first-load flag of the enciphered settings record, if the record reads.
std::optional<int> LoadFirstTime(const PrefsStore& store) {
    const std::optional<std::string> xml = Helper::Decrypt(store.GetString("save"));
    if (!xml) return std::nullopt;
    std::optional<int> flag;
    XmlRecord::Read(*xml, "SaveState", [&](std::string_view name, std::string_view text) {
        if (name == "loadFirstTime") flag = std::stoi(std::string(text));
        return true;
    });
    return flag;
}

TEST_F(AssaultLevelScenarioTest, TheScriptedPlayerWinsTheFirstLevelAndTheStoreHoldsItsRewardsAndProgress) {
    const ProcessRun run = RunGame("--headless --autoplay --mode assault --level 1 --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch line;
    const std::regex won(
        R"(level assault 1 won at ([0-9.]+) s: kills ([0-9]+), experience ([0-9]+), gold ([0-9]+), )"
        R"(secretPoints ([0-9]+))");
    ASSERT_TRUE(std::regex_search(run.output, line, won)) << run.output;
    EXPECT_NE(run.output.find("scripted player taps LevelCompleteNextButton"), std::string::npos)
        << "the run ends once the complete screen has been answered";

    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    // Progress: the level is open behind the player and the next one is the one to play.
    EXPECT_EQ(store->GetInt("levelUnlocked-1"), 1);
    EXPECT_EQ(store->GetInt("nextLevel"), 2);
    EXPECT_EQ(store->GetInt("currentLevel"), 2);
    EXPECT_EQ(store->GetInt("LevelCount"), 2);
    EXPECT_EQ(store->GetInt("AssaultFullUnlocked"), 2);
    // Completion counts and the failure streak.
    EXPECT_EQ(store->GetInt("MissionComplete"), 1);
    EXPECT_EQ(store->GetInt("MissionComplete_Session"), 1);
    EXPECT_EQ(store->GetInt("Death"), 0);
    // The first health sample of a won level.
    const std::string stats(store->GetString("HPStats"));
    EXPECT_NE(stats.find(R"("isActive":false,"isFailed":false,"count":1,"hps":[)"), std::string::npos)
        << stats;
    // The rewards of the level line are what the store was paid (a new player starts with none).
    EXPECT_EQ(store->GetInt("TempExperience"), std::stoi(line[3]));
    EXPECT_EQ(store->GetInt("gold"), std::stoi(line[4]));
    EXPECT_EQ(store->GetInt("secretPoints"), std::stoi(line[5]));
    EXPECT_GE(std::stoi(line[2]), 1);
    EXPECT_EQ(LoadFirstTime(*store), 1) << "the first-run seeding is over";
}

}  // namespace
