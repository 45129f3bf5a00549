/*
 * Tests 2D vector maths against small hand-worked cases: the sign of angles, reflection, clamped
 * movement and damping. Several cases pass zero or very short vectors, which must give a defined
 * result instead of a division by zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Vector2.h"

namespace {

TEST(Vector2Test, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2(1, 1)), 45.0f, 1e-4f);
    // Exactly opposite reads +180 from either side.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::left), 180.0f, 1e-4f);
    // At half a turn the cross product is zero and has no useful sign, so the result is fixed as
    // positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::left, Vector2::right), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up, Vector2::right), 90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::right), 0.0f);
}

TEST(Vector2Test, PerpendicularAndReflect) {
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right) == Vector2::up);
    // Reflection removes twice the part along the normal: (1, -1) - 2 * (-1) * (0, 1) = (1, 1).
    EXPECT_TRUE(Vector2::Reflect(Vector2(1, -1), Vector2::up) == Vector2(1, 1));
}

TEST(Vector2Test, NormalizedAndMoveTowards) {
    EXPECT_TRUE(Vector2(0, 5).normalized() == Vector2::up);
    // Too short to have a dependable direction, so it becomes zero.
    EXPECT_TRUE(Vector2(5e-6f, 0).normalized() == Vector2::zero);
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, Vector2(0, 3), 1.0f) == Vector2(0, 1));
    // A step of 5 is longer than the distance of 3, so it stops on the target.
    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero, Vector2(0, 3), 5.0f) == Vector2(0, 3));
    EXPECT_TRUE(Vector2::ClampMagnitude(Vector2(6, 8), 5.0f) == Vector2(3, 4));
    EXPECT_TRUE(Vector2::Lerp(Vector2::zero, Vector2(2, 4), 2.0f) == Vector2(2, 4));
}

TEST(Vector2Test, SmoothDampStopsAtTarget) {
    Vector2 current(5, 5);
    Vector2 velocity(-30, 0);  // already rushing past the target
    for (int frame = 0; frame < 200; ++frame) {
        // The velocity is passed by reference and carries over from frame to frame, so it must not
        // be reset between calls.
        current = Vector2::SmoothDamp(current, Vector2::zero, velocity, 0.2f, Mathf::Infinity, 1.0f / 30.0f);
    }
    EXPECT_TRUE(current == Vector2::zero);
}

TEST(Vector2Test, IndexerCoversTwoComponents) {
    Vector2 v(1, 2);
    v[0] = 3.0f;
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_THROW(v[2], std::out_of_range);
}

}  // namespace
