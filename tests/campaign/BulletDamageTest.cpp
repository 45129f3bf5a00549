/*
 * Checks the damage record that averages the last three health samples, and its JSON form. Samples
 * go into three slots in turn, with count as the next slot to write, and the average stays at 1
 * until the slots have been filled once. Reading text back either fills the whole record or
 * refuses and leaves it untouched.
 */
#include "campaign/BulletDamage.h"

#include <gtest/gtest.h>

namespace {

TEST(BulletDamageTest, AveragesOneUntilThreeSamplesThenTheirMean) {
    BulletDamage record;
    EXPECT_FLOAT_EQ(record.GetAvg(), 1.0f);
    record.AddHealth(30.0f);
    record.AddHealth(60.0f);
    EXPECT_FLOAT_EQ(record.GetAvg(), 1.0f) << "two samples are not yet a statistic";
    record.AddHealth(90.0f);
    EXPECT_TRUE(record.isActive);
    // The third sample wraps count from 2 back to 0, so isActive, not count, tells a full record
    // from an empty one.
    EXPECT_EQ(record.count, 0);
    EXPECT_FLOAT_EQ(record.GetAvg(), 60.0f);
    record.AddHealth(0.0f);
    EXPECT_FLOAT_EQ(record.hps[0], 0.0f) << "the fourth sample overwrites the first";
    // The slots now hold 0, 60 and 90, which average 50.
    EXPECT_FLOAT_EQ(record.GetAvg(), 50.0f);
}

TEST(BulletDamageTest, SamplesAreClampedToAHundredAndZero) {
    BulletDamage record;
    record.AddHealth(150.0f);
    record.AddHealth(-20.0f);
    EXPECT_FLOAT_EQ(record.hps[0], 100.0f);
    EXPECT_FLOAT_EQ(record.hps[1], 0.0f);
}

TEST(BulletDamageTest, TheStoredTextReadsBackTheSameRecord) {
    BulletDamage record;
    record.isFailed = true;
    record.AddHealth(57.5f);
    record.AddHealth(100.0f);
    // The text is compared exactly: key order, one decimal on whole numbers, and the unused third
    // slot written as 0.0.
    EXPECT_EQ(record.ToJson(), R"({"isActive":false,"isFailed":true,"count":2,"hps":[57.5,100.0,0.0]})");
    BulletDamage read;
    std::string problem;
    ASSERT_TRUE(BulletDamage::FromJson(record.ToJson(), read, problem)) << problem;
    EXPECT_TRUE(read.isFailed);
    EXPECT_EQ(read.count, 2);
    EXPECT_FLOAT_EQ(read.hps[0], 57.5f);
    EXPECT_FLOAT_EQ(read.hps[1], 100.0f);
}

class MalformedStatsTest : public testing::TestWithParam<const char*> {};

TEST_P(MalformedStatsTest, IsNotARecord) {
    BulletDamage read;
    // A value other than the default, so that a partial read or a reset would show.
    read.count = 1;
    std::string problem;
    EXPECT_FALSE(BulletDamage::FromJson(GetParam(), read, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(read.count, 1) << "a refused text leaves the record as it was";
}

// Besides broken syntax and missing keys, this covers a count outside 0 to 2, a number in place of
// a boolean, and hps with too few, non-numeric or nested entries.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedStatsTest,
    testing::Values("", "not json", "[]", R"({"isActive":false,"isFailed":false,"count":0})",
                    R"({"isActive":false,"isFailed":false,"count":0,"hps":[1,2]})",
                    R"({"isActive":false,"isFailed":false,"count":3,"hps":[1,2,3]})",
                    R"({"isActive":false,"isFailed":false,"count":-1,"hps":[1,2,3]})",
                    R"({"isActive":1,"isFailed":false,"count":0,"hps":[1,2,3]})",
                    R"({"isActive":false,"isFailed":false,"count":0,"hps":[1,"a",3]})",
                    R"({"isActive":false,"isFailed":false,"count":0,"hps":[[[[1]]],2,3]})"));

}  // namespace
