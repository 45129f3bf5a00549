// Scoring: the objectives tested against the statistics, and the stars and bar that follow.
#include <gtest/gtest.h>

#include <climits>

#include "player/weapons/WeaponBehavior.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// The condition's statistic is compared with value: isSmaller asks for a statistic strictly below
// it, otherwise reaching it is enough. With value 40 a statistic of 40 misses and 39 meets a
// smaller-than objective; with value 2 a statistic of 2 meets an at-least one.
struct ObjectiveCase {
    const char* name;
    AssaultLevels::LevelConidtions condition;
    float value;
    bool isSmaller;
    int statistic;
    bool met;
};

class ObjectiveTest : public ::testing::TestWithParam<ObjectiveCase> {};

// One objective makes up the whole record, so meeting it also sets isAllObjectives and pays 70
// experience, 17 gold and 5 sp, while missing it pays nothing. No enemy is killed before the
// scoring, so a mission objective stays unmet even with its statistic at 10 of 10.
TEST_P(ObjectiveTest, IsMetByItsThresholdAndDirection) {
    const ObjectiveCase& c = GetParam();
    AssaultLevels record;
    record.minKills = 5;
    record.Conditions = {{c.condition, c.value, 1.0f, c.isSmaller}};
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, record);
    level.manager->objectiveStats[c.condition] = c.statistic;
    level.manager->CalculateScore();
    EXPECT_EQ(level.manager->objectivesCompleted[0], c.met ? 1 : 0);
    EXPECT_EQ(level.manager->ExperienceVal, c.met ? 70.0f : 0.0f);
    EXPECT_EQ(level.manager->gold, c.met ? 17 : 0);
    EXPECT_EQ(level.manager->sp, c.met ? 5 : 0);
    EXPECT_EQ(level.manager->isAllObjectives, c.met);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, ObjectiveTest,
    ::testing::Values(ObjectiveCase{"AtLeastReached", AssaultLevels::isHeadShot, 2, false, 2, true},
                      ObjectiveCase{"AtLeastMissed", AssaultLevels::isHeadShot, 2, false, 1, false},
                      ObjectiveCase{"BelowAtTheValue", AssaultLevels::isMinHealth, 40, true, 40, false},
                      ObjectiveCase{"BelowUnder", AssaultLevels::isMinHealth, 40, true, 39, true},
                      ObjectiveCase{"MissionBeforeTheWin", AssaultLevels::isObjective, 10, false, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct AccuracyCase {
    int shots;
    int accuracy;
};

class AccuracyTest : public ::testing::TestWithParam<AccuracyCase> {};

// The accuracy is a whole number: seven shots for each of five enemies, divided by the shots
// fired, with the fraction dropped. That gives 35 / 35 = 1, 35 / 36 = 0 and 35 / 17 = 2. With no
// shots the result is INT_MIN, the lowest int, instead of a high score.
TEST_P(AccuracyTest, IsSevenShotsAnEnemy) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(5));
    WeaponBehavior::bulletCount = GetParam().shots;
    level.manager->CalculateScore();
    EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isAccuracy], GetParam().accuracy);
    EXPECT_EQ(level.manager->objectiveStats[AssaultLevels::isMinBullets], GetParam().shots);
}

INSTANTIATE_TEST_SUITE_P(Shots, AccuracyTest,
                         ::testing::Values(AccuracyCase{35, 1}, AccuracyCase{36, 0}, AccuracyCase{17, 2},
                                           AccuracyCase{0, INT_MIN}));

// The kills come before the scoring, as in a level won without a pause. The count of 3 brings up
// the perfect stars and leaves restartButton hidden.
TEST(ObjectiveScoringTest, AllThreeMetShowThePerfectStarsAndKeepTheRewardBar) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 4);
    EXPECT_TRUE(level.manager->MultipleReward->activeSelf()) << "from the fourth level on the bar is offered";
    level.world.RunFrames(1);
    level.Kill(3);
    level.manager->CalculateScore();
    EXPECT_EQ(level.manager->successfulObjectivesCount, 3);
    EXPECT_TRUE(level.manager->objectivesPerfectStars->activeSelf());
    EXPECT_TRUE(level.manager->MultipleReward->activeSelf());
    EXPECT_FALSE(level.manager->restartButton->activeSelf());
}

// The second CalculateScore works out successfulObjectivesCount afresh, but isAllObjectives stays
// false once the first has found an objective unmet. Scoring early therefore has a lasting effect:
// after the three kills the count is 3 while the flag remains false.
TEST(ObjectiveScoringTest, APauseBeforeTheWinCountsTheMissionObjectivesUnmetForTheRestOfTheLevel) {
    LevelFixture level(LevelSelectionNew::ASSAULT, 4);
    level.world.RunFrames(1);
    level.manager->CalculateScore();
    EXPECT_FALSE(level.manager->isAllObjectives);
    EXPECT_TRUE(level.manager->MultipleReward->activeSelf()) << "only the win's scoring decides the bar";
    EXPECT_FALSE(level.manager->restartButton->activeSelf());
    level.Kill(3);
    level.manager->CalculateScore();
    EXPECT_EQ(level.manager->successfulObjectivesCount, 3);
    EXPECT_FALSE(level.manager->isAllObjectives);
    EXPECT_TRUE(level.manager->MultipleReward->activeSelf()) << "all three met at the end keep the bar";
    EXPECT_FALSE(level.manager->restartButton->activeSelf());
}

// Levels 1 and 3 are the two ends of the range without the bar; level 4, used above, already has
// it.
TEST(ObjectiveScoringTest, TheFirstThreeLevelsStartWithoutTheRewardBar) {
    for (int levelNumber : {1, 3}) {
        LevelFixture level(LevelSelectionNew::ASSAULT, levelNumber);
        EXPECT_FALSE(level.manager->MultipleReward->activeSelf()) << "level " << levelNumber;
    }
}

}  // namespace
