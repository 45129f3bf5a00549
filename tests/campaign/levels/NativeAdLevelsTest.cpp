/*
 * Checks when a native ad belongs to a level: NativeLevels::Parse reads the per-mode level lists
 * from a JSON text, and Decide says yes only for a level listed under the played mode while the
 * switch is on. Texts that cannot be read must give no record and a message saying why.
 */
#include "campaign/levels/NativeAdLevels.h"

#include <gtest/gtest.h>

#include "menu/LevelSelectionNew.h"

namespace {

struct NativeCase {
    const char* name;
    const char* text;
    bool switchOn;
    int mode;
    int level;
    bool native;
};

class NativeAdLevelsTest : public ::testing::TestWithParam<NativeCase> {};

TEST_P(NativeAdLevelsTest, ShowOnTheListedLevelsOfTheModeWhileTheSwitchIsOn) {
    const NativeCase& c = GetParam();
    std::string problem;
    // The result goes to Decide unchecked, so the malformed and empty texts also test that Decide
    // answers no without a record.
    const auto record = NativeLevels::Parse(c.text, problem);
    EXPECT_EQ(NativeLevels::Decide(record, c.switchOn, c.mode, c.level), c.native);
}

constexpr int kAssault = LevelSelectionNew::ASSAULT;
constexpr int kSniper = LevelSelectionNew::SNIPER;
constexpr int kCover = LevelSelectionNew::COVERSTRIKE;

INSTANTIATE_TEST_SUITE_P(
    Records, NativeAdLevelsTest,
    ::testing::Values(
        NativeCase{"ListedAssault", R"({"AssaultModeLevels":[5]})", true, kAssault, 5, true},
        NativeCase{"SameNumberOtherMode", R"({"AssaultModeLevels":[5]})", true, kSniper, 5, false},
        NativeCase{"SwitchOff", R"({"AssaultModeLevels":[5]})", false, kAssault, 5, false},
        NativeCase{"CoverList", R"({"CoverStrikeLevels":[2,9],"Other":1})", true, kCover, 9, true},
        NativeCase{"NotListed", R"({"SniperModeLevels":[1,2]})", true, kSniper, 3, false},
        NativeCase{"Malformed", R"({"AssaultModeLevels":[5)", true, kAssault, 5, false},
        NativeCase{"Empty", "", true, kAssault, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NativeAdLevelsReadTest, EmptyAndBrokenTextsSayWhy) {
    std::string problem;
    EXPECT_FALSE(NativeLevels::Parse("", problem));
    EXPECT_EQ(problem, "[GetLevelsForNative] Remote config string is null or empty");
    EXPECT_FALSE(NativeLevels::Parse(R"({"SniperModeLevels":["one"]})", problem));
    EXPECT_EQ(problem.rfind("[GetLevelsForNative] JSON Parse Error: ", 0), 0u) << problem;
    EXPECT_FALSE(NativeLevels::Parse("[[[[1]]]]", problem)) << "nesting is bounded";
    // An object with no lists is still a valid record. `problem` holds text from the failures
    // above, so this also checks that a successful Parse clears it.
    ASSERT_TRUE(NativeLevels::Parse("{}", problem));
    EXPECT_TRUE(problem.empty());
}

}  // namespace
