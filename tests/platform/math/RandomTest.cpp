/*
 * Tests the static random generator: the bounds of each range, replay from a seed or saved state,
 * and the shape of the geometric samples. All draws advance one shared state, so the order of
 * calls determines the values, and the fixture resets that state around each test. Draw collects a
 * run of values so that two sequences can be compared whole. Checks on coverage and averages start
 * from a known state, which makes their outcome repeatable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/math/Random.h"
#include "tests/platform/math/MathAssertions.h"

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};

// Takes the next count values from the shared generator and leaves it advanced by that many, so
// calling it twice gives two different stretches of the sequence.
std::vector<float> Draw(int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::value());
    return values;
}

TEST_F(RandomTest, IntRangeCoversMinButNeverMax) {
    const struct { int min, max; } ranges[] = {{0, 10}, {-3, 3}, {5, 6}, {100, 117}};
    for (const auto& range : ranges) {
        Random::InitState(99);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int r = Random::Range(range.min, range.max);
            ASSERT_GE(r, range.min);
            ASSERT_LT(r, range.max);
            seen.insert(r);
        }
        // Each draw was already shown to lie in [min, max), so this many distinct values means
        // that none was missed. For -3..3 that is 6 values, -3 to 2.
        EXPECT_EQ(static_cast<int>(seen.size()), range.max - range.min) << range.min << ".." << range.max;
    }
}

TEST_F(RandomTest, IntRangeEqualAndReversedBounds) {
    // Equal bounds describe an empty range, and the bound itself is returned.
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(-2, -2), -2);
    // Reversed: values in (max, min], so 10 can come out and 5 cannot.
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int r = Random::Range(10, 5);
        ASSERT_GT(r, 5);
        ASSERT_LE(r, 10);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9, 10}));
}

TEST_F(RandomTest, IntRangeSpanningAllInts) {
    for (int i = 0; i < 100; ++i) {
        // The width here is 2^32 - 1, which does not fit in an int, so the range cannot be
        // computed with signed int arithmetic.
        const int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST_F(RandomTest, ValueStaysInUnitInterval) {
    // Each starts at the opposite end, so the first draw replaces them.
    float low = 1.0f;
    float high = 0.0f;
    for (float v : Draw(20000)) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = Mathf::Min(low, v);
        high = Mathf::Max(high, v);
    }
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST_F(RandomTest, ValueAndFloatRangeIncludeBothEnds) {
    // States whose next word carries all-zero and all-one low bits.
    const Random::State givesZero{0, 1, 1, 0};
    const Random::State givesOne{0, 1, 1, 0x7FFFF0};
    Random::SetState(givesZero);
    EXPECT_EQ(Random::value(), 0.0f);
    Random::SetState(givesOne);
    EXPECT_EQ(Random::value(), 1.0f);
    // A draw changes the state, so it has to be set again before each check.
    Random::SetState(givesZero);
    EXPECT_EQ(Random::Range(-2.5f, 7.25f), -2.5f);
    Random::SetState(givesOne);
    EXPECT_EQ(Random::Range(-2.5f, 7.25f), 7.25f);
    // Reversed float bounds are accepted too, and the result stays between them.
    for (int i = 0; i < 1000; ++i) {
        const float r = Random::Range(3.0f, 1.0f);
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST_F(RandomTest, SeedsReplayAndDiffer) {
    Random::InitState(42);
    const std::vector<float> first = Draw(100);
    Random::InitState(42);
    EXPECT_EQ(Draw(100), first);
    Random::InitState(43);
    EXPECT_NE(Draw(100), first);
    // Reset must be equivalent to seeding with defaultSeed.
    Random::Reset();
    const std::vector<float> fromDefault = Draw(100);
    Random::InitState(Random::defaultSeed);
    EXPECT_EQ(Draw(100), fromDefault);
}

TEST_F(RandomTest, SavedStateReplaysFromTheMiddle) {
    // Moves away from a freshly seeded state, so the saved state lies partway through the
    // sequence.
    Draw(37);
    const Random::State saved = Random::GetState();
    const std::vector<float> next = Draw(50);
    // Floats and ints draw on the same state, so the replay must make the same calls in the same
    // order.
    const int nextInt = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Draw(50), next);
    EXPECT_EQ(Random::Range(0, 1000), nextInt);
}

TEST_F(RandomTest, NoSeedOrStateStalls) {
    for (int seed : {0, 1, -1, Random::defaultSeed}) {
        Random::InitState(seed);
        const std::vector<float> values = Draw(10);
        // A stuck generator would repeat one value, whereas ten healthy draws are nearly all
        // distinct.
        EXPECT_GT(std::set<float>(values.begin(), values.end()).size(), 5u) << "seed " << seed;
    }
    // An all-zero state maps to itself in generators built from shifts and xors, so it needs
    // special care.
    Random::SetState(Random::State{0, 0, 0, 0});
    const std::vector<float> values = Draw(10);
    EXPECT_GT(std::set<float>(values.begin(), values.end()).size(), 5u);
}

TEST_F(RandomTest, GeometricSamplesStayInTheirShapes) {
    Vector3 sum = Vector3::zero;
    float sumOfInsideLengths = 0.0f;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        const Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        sum += on;
        const float inside = Random::insideUnitSphere().magnitude();
        // The small margin allows for rounding in magnitude().
        ASSERT_LE(inside, 1.0f + 1e-6f);
        sumOfInsideLengths += inside;
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        const Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Evenly spread: directions average out, and volume-uniform radii average 3/4.
    EXPECT_LT((sum / count).magnitude(), 0.05f);
    // Volume grows with the cube of the radius, so the mean is the integral of r * 3r^2 from 0 to
    // 1, which is 3/4. Radii drawn evenly would average 1/2.
    EXPECT_NEAR(sumOfInsideLengths / count, 0.75f, 0.02f);
}

}  // namespace
