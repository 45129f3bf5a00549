/*
 * Pins the scalar helpers at the points where a simple formula goes wrong: halves, signed zero,
 * equal ends, angles across 360, zero time steps and numbers too large for an int. Most cases are
 * single calls with expected values. The SmoothDamp tests instead run a loop, because that
 * function keeps its state in a velocity variable the caller passes back on each step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

TEST(MathfTest, RoundSendsHalvesToEven) {
    // The last two rows catch rounding by floor(x + 0.5). In float, 0.49999997 + 0.5 becomes 1,
    // and 8388609 + 0.5 becomes 8388610, so that shortcut would be off by one in both.
    const struct {
        float input;
        float expected;
    } table[] = {{2.5f, 2.0f},        {3.5f, 4.0f},
                 {-2.5f, -2.0f},      {-3.5f, -4.0f},
                 {0.5f, 0.0f},        {1.5f, 2.0f},
                 {-0.5f, 0.0f},       {2.4f, 2.0f},
                 {2.6f, 3.0f},        {-2.6f, -3.0f},
                 {7.0f, 7.0f},        {-1.2f, -1.0f},
                 {0.49999997f, 0.0f}, {8388609.0f, 8388609.0f}};
    for (const auto& row : table) {
        EXPECT_EQ(Mathf::Round(row.input), row.expected) << row.input;
        EXPECT_EQ(Mathf::RoundToInt(row.input), static_cast<int>(row.expected)) << row.input;
    }
    // A float this large has no fraction, so it must come back unchanged and not pass through an
    // int on the way.
    EXPECT_EQ(Mathf::Round(1e20f), 1e20f);
    // Out-of-range results saturate instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    // NaN has no nearest end to saturate to, so it gets 0.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfTest, FloorCeilAndSign) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero and so counts as positive; a test of the sign bit would
    // give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    // Compared exactly: at t = 1 the end value itself must come back, while a + (b - a) * t can
    // miss it through rounding.
    EXPECT_EQ(Mathf::LerpUnclamped(0.1f, 0.7f, 1.0f), 0.7f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // The ends may be in falling order: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    // Equal ends would divide 0 by 0 and give NaN; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTest, MinMaxOverLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 9, 2}), 9);
    // An empty list gives 0, not an error and not the largest float.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
    // Results lie above -180 and up to 180 inclusive, so a half turn is reported as +180 whichever
    // way it was asked: -180 and 540 both give 180. From 0 to 190 the short way is 190 - 360 =
    // -170.
    const struct {
        float current, target, expected;
    } table[] = {{0, 190, -170}, {10, 350, -20}, {350, 10, 20}, {0, 180, 180},    {0, -180, 180},
                 {0, 540, 180},  {720, 0, 0},    {0, 405, 45},  {-170, 170, -20}, {90, 90, 0}};
    for (const auto& row : table) {
        EXPECT_NEAR(Mathf::DeltaAngle(row.current, row.target), row.expected, 1e-4f)
            << row.current << " -> " << row.target;
    }
}

TEST(MathfTest, LerpAngleGoesAcross360) {
    EXPECT_NEAR(Mathf::Repeat(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.25f), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f, 1e-4f);
    // t is clamped to 1, and the result is start plus difference, 350 + 20 = 370. It is not
    // wrapped into 0 to 360, which is why the first line above uses Repeat.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f, 1e-4f);
}

TEST(MathfTest, MoveTowardsNeverPassesTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The step of 30 covers the remaining 20 degrees, so the target comes back as it was given, 10
    // and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, SmoothStepEasesBetweenEnds) {
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    // The curve is 3t^2 - 2t^3: at 0.25 it is 0.1875 - 0.03125 = 0.15625, slower than the straight
    // line's 0.25.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.25f), 2.0f + 2.0f * 0.15625f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 7.0f), 4.0f);
}

// A camera or recoil spring driven at a fixed 60 steps per second.
TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    float current = 0.0f;
    float velocity = 0.0f;
    float previous = current;
    for (int frame = 0; frame < 300; ++frame) {
        // The same velocity variable goes into each call and is updated there; a fresh one per
        // frame would restart the motion from rest. 300 steps of 1/60 make 5 seconds, many times
        // the smoothing time of 0.3.
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_LE(current, 10.0f) << "frame " << frame;
        EXPECT_GE(current, previous) << "frame " << frame;
        previous = current;
    }
    EXPECT_NEAR(current, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampClampsAtTargetWhenArrivingFast) {
    float velocity = 500.0f;
    const float next = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(next, 1.0f);
    // The velocity is cleared together with the clamp; left at a high value, it would push the
    // next step beyond the target again.
    EXPECT_EQ(velocity, 0.0f);
    // From above, too.
    velocity = -500.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 1.0f);
}

TEST(MathfTest, SmoothDampHonoursMaxSpeed) {
    float current = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        const float next = Mathf::SmoothDamp(current, 1000.0f, velocity, 0.2f, 4.0f, 0.02f);
        // At most 4 * 0.02 = 0.08 units a step, with one percent spare for rounding.
        EXPECT_LE(next - current, 4.0f * 0.02f * 1.01f);
        current = next;
    }
    // The value must also use the speed it is allowed: over 4 units in 100 steps, half of the 8
    // that full speed would cover.
    EXPECT_GT(current, 4.0f * 0.02f * 50.0f);
}

// A step of 0 is what a paused frame looks like. Working out the velocity as distance over time
// would give 0 / 0 here, and a NaN would then stay in the caller's velocity.
TEST(MathfTest, SmoothDampWithZeroStepChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 3.0f);
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
}

TEST(MathfTest, SmoothDampDefaultsToTheFrameStep) {
    // A global that the short form of SmoothDamp reads as its step. Time::Reset comes before the
    // checks, and this test has no fixture to put the value back for later tests.
    Time::deltaTime = 0.05f;
    float defaulted = 0.0f;
    float explicitStep = 0.0f;
    const float a = Mathf::SmoothDamp(0.0f, 4.0f, defaulted, 0.3f);
    const float b = Mathf::SmoothDamp(0.0f, 4.0f, explicitStep, 0.3f, Mathf::Infinity, 0.05f);
    Time::Reset();
    EXPECT_EQ(a, b);
    EXPECT_EQ(defaulted, explicitStep);
    EXPECT_GT(a, 0.0f);
}

TEST(MathfTest, SmoothDampAngleTurnsTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        // The angle climbs from 350 through 360 to 370 and is not wrapped, so the end is judged by
        // DeltaAngle, for which 370 and 10 are the same.
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        EXPECT_GE(angle, 350.0f - 1e-3f);
        EXPECT_LE(angle, 370.0f + 1e-3f);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
}

TEST(MathfTest, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_EQ(Mathf::Repeat(720.0f, 360.0f), 0.0f);
    // Adding 360 to such a small negative number rounds to exactly 360 in float, which is outside
    // the range; the result must stay below the length.
    EXPECT_LT(Mathf::Repeat(-1e-8f, 360.0f), 360.0f);
    EXPECT_GE(Mathf::Repeat(-1e-8f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    // A full trip there and back is 4 long: 5.5 is 1.5 into the second one, and 3 is on its way
    // back at 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-0.5f, 2.0f), 0.5f);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the numbers: a gap of 0.5 is nothing at a million but would be
    // large at 1. Near zero a purely relative tolerance vanishes, so Epsilon still has to pass
    // there.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
}

TEST(MathfTest, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1024));
    // The usual bit test n & (n - 1) is 0 for 0 as well, so zero needs its own refusal.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
    const int next[][2] = {{1, 1}, {2, 2}, {3, 4}, {5, 8}, {1000, 1024}, {1024, 1024}, {0, 0}, {-7, 0}};
    for (const auto& row : next)
        EXPECT_EQ(Mathf::NextPowerOfTwo(row[0]), row[1]) << row[0];
    // A tie goes up: 3 gives 4 and 6 gives 8. Otherwise the nearer power wins, so 700 gives 512
    // (188 away) and not 1024 (324 away).
    const int closest[][2] = {{1, 1}, {3, 4}, {5, 4}, {6, 8}, {700, 512}, {800, 1024}, {0, 0}};
    for (const auto& row : closest)
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(row[0]), row[1]) << row[0];
}

TEST(MathfTest, PerlinNoiseIsSmoothDeterministicAndInRange) {
    // Low and high start at the opposite ends of the range, so the first samples replace them.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = i * 0.173f - 17.0f;
            const float y = j * 0.131f + 3.0f;
            const float n = Mathf::PerlinNoise(x, y);
            // ASSERT ends the test at the first bad sample; with 40,000 samples, EXPECT could bury
            // the log.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // Smooth: a step of 0.001 moves the value very little.
            ASSERT_NEAR(Mathf::PerlinNoise(x + 0.001f, y), n, 0.01f);
            low = Mathf::Min(low, n);
            high = Mathf::Max(high, n);
        }
    }
    // Varied enough to shape terrain and camera shake.
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    // At whole coordinates the offsets to the grid point are zero, so gradient noise gives its
    // midpoint there.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -8.0f), 0.5f);
    // Both coordinates are beyond the range of a 32-bit int, so the grid cell cannot simply be
    // cast to one.
    EXPECT_TRUE(std::isfinite(Mathf::PerlinNoise(3e9f, -7e12f)));
}

}  // namespace
