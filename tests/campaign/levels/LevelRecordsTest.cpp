/*
 * Checks the loading of level records: the authored files must load with the expected counts and
 * quotas, and a file that breaks a rule must be refused with an error naming the file and the
 * rule. ValidFile builds a JSON file that passes, each BrokenCase spoils it in one way, and the
 * text goes through LevelRecords::Parse. The marks in ValidFile are taken from LevelRecordRules,
 * so a change to those rules changes the starting point of the broken cases too.
 */
#include "campaign/levels/LevelRecords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>

#include "campaign/levels/LevelRecordRules.h"
#include "menu/LevelSelectionNew.h"
#include "platform/app/Paths.h"

namespace {
using nlohmann::json;

json Objective(const char* condition, double value, bool isSmaller = false) {
    return {{"condition", condition}, {"value", value}, {"multipliyer", 1.0}, {"isSmaller", isSmaller}};
}

// A file every rule accepts: `count` levels of 4 kills with three plain objectives.
json ValidFile(int mode) {
    const bool sniper = mode == LevelSelectionNew::SNIPER;
    // The same counts the authored files must have: 16 for Sniper, 30 for Assault, 10 for the
    // remaining mode.
    const int count = sniper ? 16 : mode == LevelSelectionNew::ASSAULT ? 30 : 10;
    json levels = json::array();
    for (int n = 1; n <= count; ++n) {
        // The quota doubles as the isMinKills value below, so that objective asks for no more than
        // completion gives. The max keeps it at 1 or more, since a quota of 0 is refused.
        const int kills = sniper ? std::max(1, LevelRecordRules::SniperQuota(n)) : 4;
        json level = {
            {"level", n},
            {"minKills", kills},
            {"conditions",
             {Objective("isMinKills", kills), Objective("isObjective", 10), Objective("isTime", 50)}}};
        // What the game gives each level, as the record must say it.
        const bool assault = mode == LevelSelectionNew::ASSAULT;
        // Marks are written only where the rules want them, since a missing mark and a stray one
        // are both refused: the helicopter must be on level 10 and must not be on level 9.
        if (assault && LevelRecordRules::HasHelicopter(n)) level["helicopter"] = true;
        if (assault && LevelRecordRules::HasSecretCrate(n)) level["secretCrate"] = true;
        // A limit of 0 stands for an untimed level, whose record leaves the field out; level 18
        // gets 80 seconds.
        if (assault && LevelRecordRules::TimeLimit(n) > 0)
            level["timeLimit"] = LevelRecordRules::TimeLimit(n);
        if (LevelRecordRules::IsLuckyBoxLevel(mode, n)) level["luckyBox"] = true;
        if (LevelRecordRules::IsStartGunLevel(mode, n)) level["startGun"] = true;
        if (sniper) {
            level["start"] = "isWalking";
            level["firstBullet"] = "alert";
            level["secondBullet"] = "retaliate";
            level["retaliateDelay"] = 1.5;
        }
        levels.push_back(level);
    }
    // The double braces make an object with the one key "levels"; single braces would make a
    // two-element array.
    return {{"levels", levels}};
}

// Feeds text to the real parser under a made-up path, which the errors are expected to repeat. The
// Sniper start records are dropped here; a test that needs them calls LevelRecords::Parse itself.
bool Parse(int mode, const std::string& text, std::vector<AssaultLevels>& levels, std::string& error) {
    std::vector<SniperLevels> starts;
    return LevelRecords::Parse("records/test.json", text, mode, levels, &starts, error);
}

TEST(LevelRecordsTest, EveryAuthoredFileLoadsAndKeepsTheRules) {
    LevelRecordSet set;
    std::string error;
    // Stops the test on failure, as do the size checks, because the lines below index into the
    // vectors.
    ASSERT_TRUE(LevelRecords::LoadFolder(Paths::AuthoredDataDir() + "/levels/records", set, error)) << error;
    ASSERT_EQ(set.assault.size(), 30u);
    ASSERT_EQ(set.sniper.size(), 16u);
    ASSERT_EQ(set.cover.size(), 10u);
    ASSERT_EQ(set.sniperStarts.size(), 16u);
    // Quotas of Sniper levels 1 to 10, so quotas[3] = 2 belongs to level 4; levels 11 to 16 are
    // only counted here.
    const int quotas[] = {1, 1, 1, 2, 1, 1, 1, 2, 4, 3};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(set.sniper[n - 1].minKills, quotas[n - 1]) << "Sniper level " << n;
    // The first Assault level pays 210 experience for a plain win: three objectives of weight 1 that
    // completion always meets.
    float weights = 0.0f;
    for (const auto& objective : set.assault[0].Conditions)
        weights += objective.multipliyer;
    EXPECT_EQ(set.assault[0].minKills, 6);
    EXPECT_FLOAT_EQ(weights, 3.0f);
    // The layouts with a helicopter or a secret crate give the player an objective for it somewhere.
    bool chopper = false, crate = false;
    for (const auto& level : set.assault)
        for (const auto& objective : level.Conditions) {
            chopper = chopper || objective.condition == AssaultLevels::isDestroyChopper;
            crate = crate || objective.condition == AssaultLevels::isCollectDrop;
        }
    EXPECT_TRUE(chopper);
    EXPECT_TRUE(crate);
}

TEST(LevelRecordsTest, ASniperFileCarriesTheSoldiersBehaviour) {
    json file = ValidFile(LevelSelectionNew::SNIPER);
    // Index 6 is level 7. Only three fields change, so secondBullet must still come out as the
    // "retaliate" that ValidFile wrote.
    file["levels"][6]["start"] = "isDelayedRetaliate";
    file["levels"][6]["firstBullet"] = "run";
    file["levels"][6]["retaliateDelay"] = 2.5;
    std::vector<AssaultLevels> levels;
    std::vector<SniperLevels> starts;
    std::string error;
    ASSERT_TRUE(
        LevelRecords::Parse("sniper.json", file.dump(), LevelSelectionNew::SNIPER, levels, &starts, error))
        << error;
    ASSERT_EQ(starts.size(), 16u);
    EXPECT_EQ(starts[6].start, SniperLevels::isDelayedRetaliate);
    EXPECT_EQ(starts[6].firstBullet, SniperLevels::run);
    EXPECT_EQ(starts[6].secondBullet, SniperLevels::retaliate);
    EXPECT_FLOAT_EQ(starts[6].retaliateDelay, 2.5f);
}

// One way to spoil a valid file. `what` also becomes the test's name, and `rule` is a piece of the
// error text, not the whole message.
struct BrokenCase {
    const char* what;
    int mode;
    std::function<void(json&)> breakIt;
    const char* rule;
};

class BrokenRecordTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecordTest, IsRefusedNamingTheFileAndTheRule) {
    const BrokenCase& broken = GetParam();
    json file = ValidFile(broken.mode);
    broken.breakIt(file);
    std::vector<AssaultLevels> levels;
    std::string error;
    EXPECT_FALSE(Parse(broken.mode, file.dump(), levels, error));
    EXPECT_NE(error.find("records/test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(broken.rule), std::string::npos) << error;
    EXPECT_TRUE(levels.empty()) << "a refused file yields no records";
}

constexpr int kAssault = LevelSelectionNew::ASSAULT;
constexpr int kSniper = LevelSelectionNew::SNIPER;
constexpr int kCover = LevelSelectionNew::COVERSTRIKE;

// The indexes count from 0 and the messages from 1: levels[4] is reported as level 5. Several
// values sit just past a limit: 5 kills against a quota of 4, gun 25 where 24 is the last, a delay
// of 31 against 30. Others contradict what the rules fix for the level, such as 60 seconds on
// level 18, which has a timer of 80.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenRecordTest,
    testing::Values(
        BrokenCase{"two objectives", kAssault, [](json& f) { f["levels"][4]["conditions"].erase(0); },
                   "level 5: a level has 3 objectives"},
        BrokenCase{"a kind twice", kAssault,
                   [](json& f) { f["levels"][2]["conditions"][1] = Objective("isMinKills", 2); },
                   "one objective per kind"},
        BrokenCase{"more kills than the quota", kCover,
                   [](json& f) { f["levels"][0]["conditions"][0]["value"] = 5; },
                   "completion reaches at most 4"},
        BrokenCase{"fewer bullets than kills", kAssault,
                   [](json& f) { f["levels"][0]["conditions"][2] = Objective("isMinBullets", 4, true); },
                   "completion leaves it at least 4"},
        BrokenCase{"accuracy above one shot a kill", kAssault,
                   [](json& f) { f["levels"][0]["conditions"][2] = Objective("isAccuracy", 8); },
                   "at most 7"},
        BrokenCase{"no quota", kAssault, [](json& f) { f["levels"][9]["minKills"] = 0; },
                   "kill quota must be 1"},
        BrokenCase{"a Sniper quota off the design", kSniper, [](json& f) { f["levels"][3]["minKills"] = 1; },
                   "Sniper level 4 has a kill quota of 2"},
        BrokenCase{"a helicopter where there is none", kAssault,
                   [](json& f) { f["levels"][0]["conditions"][2] = Objective("isDestroyChopper", 1); },
                   "needs an Assault layout with a helicopter"},
        BrokenCase{"a crate outside Assault", kCover,
                   [](json& f) { f["levels"][2]["conditions"][2] = Objective("isCollectDrop", 1); },
                   "secret crate"},
        BrokenCase{"an unknown condition", kAssault,
                   [](json& f) { f["levels"][0]["conditions"][2]["condition"] = "isStealth"; },
                   "condition must name"},
        BrokenCase{"a misspelt field", kAssault, [](json& f) { f["levels"][0]["minkills"] = 3; },
                   "unknown field \"minkills\""},
        BrokenCase{"a level missing", kCover, [](json& f) { f["levels"].erase(9); },
                   "holds 9 levels, the mode has 10"},
        BrokenCase{"levels out of order", kAssault, [](json& f) { f["levels"][1]["level"] = 3; },
                   "numbered from 1"},
        BrokenCase{"a gun that does not exist", kAssault,
                   [](json& f) {
                       // Becomes the JSON array [3, 25]; 3 is a valid index, so 25 alone breaks
                       // the rule.
                       f["levels"][1]["guns"] = {3, 25};
                   },
                   "gun indices are 0 to 24"},
        BrokenCase{"Sniper soldiers without a reaction", kSniper,
                   [](json& f) { f["levels"][0].erase("secondBullet"); }, "firstBullet and secondBullet"},
        BrokenCase{"a reaction delay past half a minute", kSniper,
                   [](json& f) { f["levels"][0]["retaliateDelay"] = 31; }, "retaliateDelay must be 0 to 30"},
        BrokenCase{"a helicopter layout not marked", kAssault,
                   [](json& f) { f["levels"][9].erase("helicopter"); },
                   "level 10: the helicopter belongs to this level"},
        BrokenCase{"a helicopter marked where there is none", kAssault,
                   [](json& f) { f["levels"][8]["helicopter"] = true; },
                   "level 9: the helicopter does not belong"},
        BrokenCase{"a secret crate not marked", kAssault,
                   [](json& f) { f["levels"][2].erase("secretCrate"); }, "secretCrate"},
        BrokenCase{"a timer of the wrong length", kAssault,
                   [](json& f) { f["levels"][17]["timeLimit"] = 60; }, "timer is 80 s"},
        BrokenCase{"a timer on an untimed layout", kAssault,
                   [](json& f) { f["levels"][0]["timeLimit"] = 60; }, "no timer"},
        BrokenCase{"lucky boxes on the wrong level", kCover,
                   [](json& f) { f["levels"][10 - 1]["luckyBox"] = true; }, "luckyBox"},
        BrokenCase{"a start-gun level not marked", kSniper,
                   [](json& f) { f["levels"][11].erase("startGun"); },
                   "level 12: the start-gun offer belongs to this level"},
        BrokenCase{"a mark that is not a flag", kAssault, [](json& f) { f["levels"][1]["luckyBox"] = 1; },
                   "luckyBox must be true or false"}),
    [](const testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest names cannot hold spaces or hyphens, so only letters and digits are kept: "a
        // start-gun level not marked" becomes "astartgunlevelnotmarked". Two cases must not shrink
        // to the same name.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(LevelRecordsTest, TextThatIsNotJsonIsRefusedByName) {
    std::vector<AssaultLevels> levels;
    std::string error;
    // The array and the object are left unclosed, so the text fails as JSON before any rule can
    // apply.
    EXPECT_FALSE(Parse(kAssault, "{\"levels\": [", levels, error));
    // rfind with position 0 matches only at the start, so the message must begin with the path.
    EXPECT_EQ(error.rfind("records/test.json: ", 0), 0u) << error;
}

TEST(LevelRecordsTest, AFolderWithoutAModesFileNamesTheMissingFile) {
    LevelRecordSet set;
    std::string error;
    // The folder itself does not exist; of the files it lacks, the error has to name the Assault
    // one.
    EXPECT_FALSE(LevelRecords::LoadFolder("/nonexistent/records", set, error));
    EXPECT_NE(error.find("/nonexistent/records/assault.json"), std::string::npos) << error;
    EXPECT_TRUE(set.assault.empty());
}

}  // namespace
