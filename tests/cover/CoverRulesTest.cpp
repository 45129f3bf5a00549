/*
 * Checks the cover mode's arithmetic by numbers alone, without a world or a scene: the damage of
 * an enemy's hit and the lob of a grenade. Each rule divides by something that can shrink to
 * nothing, so the tables pair ordinary values with the ones where that happens. Damage must then
 * stay finite and never turn negative, while a lob is marked invalid with a zero impulse.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cover/CoverRules.h"

namespace {

using CoverStrike::EnemyHitDamage;
using CoverStrike::LobFor;

struct DamageCase {
    const char* name;
    int level;
    float difficulty;
    float expected;
};

class EnemyHitDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(EnemyHitDamageTest, IsTheLevelOverSeventyLessTheDifficultyNeverOverLessThanOne) {
    const DamageCase& c = GetParam();
    const float damage = EnemyHitDamage(c.level, c.difficulty);
    EXPECT_TRUE(std::isfinite(damage));
    EXPECT_GE(damage, 0.0f) << "a hit never heals";
    EXPECT_NEAR(damage, c.expected, 1e-5f);
}

// The divisor is 70 less the difficulty, held at 1 or more. Level 7 at difficulty 7 gives 7 / 63,
// about 0.11. At 69.5 the divisor would be 0.5 and at 95 it would be -25; both become 1, so the
// damage equals the level.
INSTANTIATE_TEST_SUITE_P(Difficulties, EnemyHitDamageTest,
                         ::testing::Values(DamageCase{"SeededDifficultyLevelSeven", 7, 7.0f, 7.0f / 63.0f},
                                           DamageCase{"FirstLevel", 1, 7.0f, 1.0f / 63.0f},
                                           DamageCase{"Hardest", 10, 69.0f, 10.0f},
                                           DamageCase{"SeventyWouldDivideByZero", 10, 70.0f, 10.0f},
                                           DamageCase{"AboveSeventyWouldHeal", 10, 95.0f, 10.0f},
                                           DamageCase{"JustBelowOne", 4, 69.5f, 4.0f},
                                           DamageCase{"NoLevelYet", 0, 7.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last argument scales the impulse: about 9.9 for a mass of 1 becomes about 19.8 for the 2
// used here.
TEST(GrenadeLobTest, ALevelTargetTenMetresAwayFliesTheSquareRootOfTenOverHalfOfGravity) {
    const float g = -9.81f;
    const CoverStrike::GrenadeLob lob = LobFor(10.0f, 0.0f, g, 2.0f);
    ASSERT_TRUE(lob.valid);
    const float t = std::sqrt(10.0f / (0.5f * 9.81f));
    EXPECT_NEAR(lob.flightTime, t, 1e-5f);
    EXPECT_NEAR(lob.impulse, 10.0f / t * 1.414f * 2.0f, 1e-4f);
}

// Height is positive when the target lies below the thrower and negative when above; gravity is
// passed as a negative number.
struct LobCase {
    const char* name;
    float distance;
    float height;
    float gravity;
    bool valid;
};

class GrenadeLobCaseTest : public ::testing::TestWithParam<LobCase> {};

// A lob with no flight time or no gravity has no sound impulse: it is refused rather than infinite.
TEST_P(GrenadeLobCaseTest, IsFiniteOrRefused) {
    const LobCase& c = GetParam();
    const CoverStrike::GrenadeLob lob = LobFor(c.distance, c.height, c.gravity, 1.0f);
    EXPECT_EQ(lob.valid, c.valid);
    EXPECT_TRUE(std::isfinite(lob.impulse));
    EXPECT_TRUE(std::isfinite(lob.flightTime));
    if (c.valid) {
        EXPECT_GT(lob.flightTime, 0.0f);
    } else {
        // Exactly zero, so applying the impulse of a refused lob adds no speed.
        EXPECT_EQ(lob.impulse, 0.0f);
    }
}

// Height offsets distance: 10 and -4 still leave a flight, while 6 and -6 cancel and leave none.
// Straight down has no distance but a real fall, so it stays valid.
INSTANTIATE_TEST_SUITE_P(Lobs, GrenadeLobCaseTest,
                         ::testing::Values(LobCase{"TargetBelow", 10.0f, 5.0f, -9.81f, true},
                                           LobCase{"TargetAboveByLessThanTheDistance", 10.0f, -4.0f, -9.81f,
                                                   true},
                                           LobCase{"HeightIsMinusTheDistance", 6.0f, -6.0f, -9.81f, false},
                                           LobCase{"NoGravity", 10.0f, 0.0f, 0.0f, false},
                                           LobCase{"StraightDown", 0.0f, 3.0f, -9.81f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
