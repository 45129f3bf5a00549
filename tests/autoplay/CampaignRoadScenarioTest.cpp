// The campaign road played by the scripted player in the built program: the first five Assault levels
// won one after the other through Next, and a level lost on purpose, revived through the rewarded video
// and won; in both, the store holds what the level lines and the scoring formulas say.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "campaign/levels/LevelRecords.h"
#include "menu/LevelSelectionNew.h"
#include "platform/store/PrefsStore.h"
#include "tests/support/ProcessRun.h"

namespace {

struct LevelLine {
    int level = 0;
    bool won = false;
    int kills = 0;
    int experience = 0;
    int gold = 0;
    int secretPoints = 0;
};

std::vector<LevelLine> LevelLines(const std::string& output) {
    const std::regex line(
        R"(level assault ([0-9]+) (won|failed) at [0-9.]+ s: kills ([0-9]+), experience ([0-9]+), gold ([0-9]+), )"
        R"(secretPoints ([0-9]+))");
    std::vector<LevelLine> lines;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        lines.push_back({std::stoi(m[1]), m[2] == "won", std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                         std::stoi(m[6])});
    }
    return lines;
}

// Whether `experience` is what some of the level's authored objectives pay together (70 each, times its
// weight), and the gold and secret points are that experience's quarter and twelfth.
::testing::AssertionResult PaysByTheFormulas(const LevelLine& line) {
    const auto* records = LevelRecords::Authored().ForMode(LevelSelectionNew::ASSAULT);
    if (!records || line.level < 1 || line.level > static_cast<int>(records->size()))
        return ::testing::AssertionFailure() << "no authored record for level " << line.level;
    const auto& objectives = (*records)[static_cast<std::size_t>(line.level - 1)].Conditions;
    bool matched = false;
    for (unsigned met = 0; met < (1u << objectives.size()); ++met) {
        float experience = 0.0f;
        for (std::size_t p = 0; p < objectives.size(); ++p)
            if (met & (1u << p)) experience += 70.0f * objectives[p].multipliyer;
        if (static_cast<int>(experience) == line.experience) matched = true;
    }
    if (!matched)
        return ::testing::AssertionFailure() << "experience " << line.experience << " of level " << line.level
                                             << " is no sum of its objectives";
    if (line.gold != static_cast<int>(line.experience * 0.25f) ||
        line.secretPoints != static_cast<int>(line.experience / 12.0f))
        return ::testing::AssertionFailure() << "level " << line.level << ": gold " << line.gold << " and SP "
                                             << line.secretPoints << " for experience " << line.experience;
    return ::testing::AssertionSuccess();
}

class CampaignRoadScenarioTest : public ::testing::Test {
protected:
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-campaign-road-" + std::to_string(::getpid())))
                          .string();
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CampaignRoadScenarioTest, TheFirstFiveAssaultLevelsAreWonOneAfterAnotherThroughNext) {
    const ProcessRun run =
        RunGame("--headless --autoplay --mode assault --level 1 --seconds 330 --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<LevelLine> lines = LevelLines(run.output);
    ASSERT_GE(lines.size(), 5u) << run.output;
    int gold = 0;
    int secretPoints = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelLine& line = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(line.level, i + 1) << "Next plays the following level";
        EXPECT_TRUE(line.won);
        EXPECT_TRUE(PaysByTheFormulas(line));
        gold += line.gold;
        secretPoints += line.secretPoints;
    }

    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(store->GetInt("levelUnlocked-" + std::to_string(level)), 1) << "level " << level;
    // Offers declined and lucky boxes closed: the store holds exactly what the ended levels paid, lost
    // ones included (the level still being played when the time ran out has paid nothing yet).
    int won = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].won) ++won;
        if (i < 5) continue;
        gold += lines[i].gold;
        secretPoints += lines[i].secretPoints;
    }
    EXPECT_EQ(store->GetInt("gold"), gold);
    EXPECT_EQ(store->GetInt("secretPoints"), secretPoints);
    EXPECT_EQ(store->GetInt("MissionComplete"), won);
    // A completion clears the failures counted since the one before.
    if (lines.back().won)
        EXPECT_EQ(store->GetInt("Death"), 0);
    else
        EXPECT_GE(store->GetInt("Death"), 1);
    EXPECT_GE(store->GetInt("nextLevel"), 6);
}

TEST_F(CampaignRoadScenarioTest, ALevelLostOnPurposeIsRevivedThroughTheRewardedVideoAndPaidOnceWhenWon) {
    const ProcessRun run = RunGame("--headless --autoplay-fail --mode assault --level 3 --data-dir " + dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<LevelLine> lines = LevelLines(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_FALSE(lines[0].won) << "the fail road ran";
    EXPECT_EQ(lines[1].level, 3) << "the same level, revived, not restarted";
    EXPECT_TRUE(lines[1].won);
    EXPECT_TRUE(PaysByTheFormulas(lines[0]));
    EXPECT_TRUE(PaysByTheFormulas(lines[1]));
    EXPECT_NE(run.output.find("scripted player taps ReviveWatchButton"), std::string::npos);
    EXPECT_EQ(run.output.find("LevelFailedRestartButton"), std::string::npos) << "no restart on the way";

    std::ifstream services(dir + "/services.log");
    const std::string calls((std::istreambuf_iterator<char>(services)), std::istreambuf_iterator<char>());
    EXPECT_NE(calls.find("played through and closed Rewarded"), std::string::npos) << "the video was watched";

    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    // Each end paid only what the level had not paid before: together, the better of the two scorings.
    EXPECT_EQ(store->GetInt("gold"), std::max(lines[0].gold, lines[1].gold));
    EXPECT_EQ(store->GetInt("secretPoints"), std::max(lines[0].secretPoints, lines[1].secretPoints));
    EXPECT_EQ(store->GetInt("MissionComplete"), 1);
    EXPECT_EQ(store->GetInt("Death"), 0) << "the win ends the failure streak";
    EXPECT_EQ(store->GetInt("levelUnlocked-1"), 1) << "a first win opens the next level";
}

}  // namespace
