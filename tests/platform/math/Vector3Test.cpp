/*
 * Tests 3D vector maths: the axis convention, equality tolerance, angles, projections,
 * interpolation and damped movement. Expected values are mostly worked by hand, while a few angle
 * tests use quaternions to make a known turn and so rely on both classes agreeing about its
 * direction. SmoothDamp gets the closest attention, because it keeps its progress in a velocity
 * that the caller owns and passes back on each frame. Its tests cover a gentle arrival, a fast one
 * that must stop dead, and a speed limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tests/platform/math/MathAssertions.h"

namespace {

TEST(Vector3Test, AxesAndCrossFollowTheWorldConvention) {
    // Checked at compile time, so the constants must stay constexpr.
    static_assert(Vector3::forward.z == 1.0f && Vector3::up.y == 1.0f && Vector3::right.x == 1.0f);
    EXPECT_TRUE(VectorNear(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
    EXPECT_TRUE(VectorNear(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
    EXPECT_TRUE(VectorNear(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up));
    // Worked by component: 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6 and 1 * 5 - 2 * 4 = -3.
    EXPECT_TRUE(VectorNear(Vector3::Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3)));
    EXPECT_TRUE(VectorNear(-Vector3::forward, Vector3::back));
    EXPECT_TRUE(VectorNear(-Vector3::up, Vector3::down));
    EXPECT_TRUE(VectorNear(-Vector3::right, Vector3::left));
}

TEST(Vector3Test, EqualityToleratesOnlyRounding) {
    // Near 100 a float moves in steps of about 7.6e-6, so adding 5e-6 shifts x by one step.
    // Equality has to absorb that, yet still notice 2e-5 on the smaller components.
    const Vector3 p(100.0f, -3.0f, 7.0f);
    EXPECT_TRUE(p == p + Vector3(5e-6f, 0, 0));
    EXPECT_FALSE(p == p + Vector3(0, 0, 2e-5f));
    EXPECT_TRUE(p != p + Vector3(0, 2e-5f, 0));
}

TEST(Vector3Test, NormalizedGivesUnitOrZero) {
    EXPECT_TRUE(VectorNear(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
    // Below a minimum length the result is zero, because scaling up such a tiny vector would
    // mostly amplify rounding error.
    EXPECT_TRUE(VectorNear(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero));
    Vector3 v(0, -5, 0);
    v.Normalize();
    EXPECT_TRUE(VectorNear(v, Vector3::down));
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).magnitude(), 3.0f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).sqrMagnitude(), 9.0f);
}

TEST(Vector3Test, AngleIsUnsignedAndAccurate) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::back * 3.0f), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3(1, 0, 0)), 45.0f, 1e-4f);
    // A zero vector has no direction, so its angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // A sniper's tiny aim error must not vanish into acos rounding.
    const Vector3 nudged = Quaternion::AngleAxis(0.005f, Vector3::up) * Vector3::forward;
    // The cosine of 0.005 degrees differs from 1 by about 4e-9, less than a float can show, so an
    // acos of the dot product would return 0.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, nudged), 0.005f, 1e-4f);
}

TEST(Vector3Test, SignedAngleFollowsTheAxis) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-4f);
    // Looking at the same turn from the other side reverses its sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f, 1e-4f);
    // Same sign as the rotation that does the turn.
    const Vector3 turned = Quaternion::AngleAxis(30.0f, Vector3::right) * Vector3::forward;
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, turned, Vector3::right), 30.0f, 1e-3f);
}

TEST(Vector3Test, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // The length of the target vector cancels out: the dot product is 40 and the squared length
    // 100, so 0.4 * 10 = 4.
    EXPECT_TRUE(VectorNear(Vector3::Project(v, Vector3::up * 10.0f), Vector3(0, 4, 0)));
    // Projecting onto a zero vector would divide 0 by 0, so it returns zero.
    EXPECT_TRUE(VectorNear(Vector3::Project(v, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(VectorNear(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5)));
    EXPECT_TRUE(VectorNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0)));
    EXPECT_TRUE(VectorNear(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5)));
    // Min and Max work on each component separately, so the result can mix parts of both inputs.
    EXPECT_TRUE(VectorNear(Vector3::Min(v, Vector3(4, 0, 5)), Vector3(3, 0, 5)));
    EXPECT_TRUE(VectorNear(Vector3::Max(v, Vector3(4, 0, 5)), Vector3(4, 4, 5)));
}

TEST(Vector3Test, LerpClampsAndMoveTowardsStopsAtTarget) {
    const Vector3 a(0, 0, 0);
    const Vector3 b(10, 0, 0);
    EXPECT_TRUE(VectorNear(Vector3::Lerp(a, b, 0.3f), Vector3(3, 0, 0)));
    EXPECT_TRUE(VectorNear(Vector3::Lerp(a, b, 1.5f), b));
    EXPECT_TRUE(VectorNear(Vector3::Lerp(a, b, -1.0f), a));
    EXPECT_TRUE(VectorNear(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 0, 0)));
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(a, b, 4.0f), Vector3(4, 0, 0)));
    // A step longer than the remaining distance ends on the target and does not pass it.
    EXPECT_TRUE(VectorNear(Vector3::MoveTowards(a, b, 40.0f), b));
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4)));
    // This vector has length 1, under the limit of 5, so it must come back unchanged and not be
    // stretched.
    EXPECT_TRUE(VectorNear(Vector3::ClampMagnitude(Vector3(0, 0.6f, 0.8f), 5.0f), Vector3(0, 0.6f, 0.8f)));
}

TEST(Vector3Test, SlerpTurnsDirectionAndBlendsLength) {
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(VectorNear(Vector3::Slerp(Vector3::forward, Vector3::right, 0.5f), Vector3(h, 0, h)));
    // Length and direction are blended separately: halfway between 2 and 4 is 3, and the direction
    // is 45 degrees round. A straight lerp would give a shorter vector that leans towards right.
    const Vector3 mid = Vector3::Slerp(Vector3::forward * 2.0f, Vector3::right * 4.0f, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::forward), 45.0f, 1e-3f);
    EXPECT_TRUE(VectorNear(Vector3::Slerp(Vector3::forward, Vector3::right, 2.0f), Vector3::right));
    // Opposite directions still turn through a right angle half way, keeping unit length.
    const Vector3 across = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
    // A lerp would pass through zero here. Many planes contain both directions, so the test
    // accepts any perpendicular result.
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::forward), 0.0f, 1e-4f);
}

TEST(Vector3Test, SmoothDampArrivesAlongTheLineWithoutOvershoot) {
    const Vector3 target(10, 0, -5);
    Vector3 current = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    const Vector3 direction = target.normalized();
    float travelled = 0.0f;
    // 300 frames of 1/60 s make 5 seconds, twenty times the smoothing time, so the motion has long
    // settled.
    for (int frame = 0; frame < 300; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        const float along = Vector3::Dot(current, direction);
        // Progress along the line may never go backwards. The small allowance is for rounding.
        EXPECT_GE(along, travelled - 1e-5f) << "frame " << frame;
        // The target is about 11.18 units away, and passing it would be overshoot.
        EXPECT_LE(along, target.magnitude() + 1e-4f) << "frame " << frame;
        travelled = along;
    }
    EXPECT_TRUE(VectorNear(current, target, 1e-3f));
    EXPECT_LT(velocity.magnitude(), 1e-2f);
}

TEST(Vector3Test, SmoothDampStopsOnTargetWhenArrivingFast) {
    // At this speed a 0.1 s step could cover 40 units, far beyond the target 1 unit away. The
    // position must land exactly on the target and the velocity must be cleared, or the next call
    // would carry on past it.
    Vector3 velocity(0, 0, 400);
    const Vector3 target(0, 0, 1);
    EXPECT_TRUE(VectorNear(Vector3::SmoothDamp(Vector3::zero, target, velocity, 0.3f, Mathf::Infinity, 0.1f),
                           target, 0.0f));
    EXPECT_TRUE(VectorNear(velocity, Vector3::zero, 0.0f));
}

TEST(Vector3Test, SmoothDampRespectsMaxSpeed) {
    Vector3 current = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    const float dt = 0.02f;
    for (int frame = 0; frame < 50; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(current, Vector3(100, 0, 0), velocity, 0.1f, 5.0f, dt);
        // At most 5 * 0.02 = 0.1 units a frame, plus 1% for rounding. Fifty frames cover about 5
        // of the 100 units, so the limit stays in force throughout.
        EXPECT_LE(Vector3::Distance(next, current), 5.0f * dt * 1.01f);
        current = next;
    }
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
    // The conversion is implicit and drops z. Going back the other way sets z to 0.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat.x, 1.0f);
    EXPECT_EQ(flat.y, 2.0f);
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_TRUE(VectorNear(lifted, Vector3(4, 5, 0)));
}

TEST(Vector3Test, IndexerCoversThreeComponents) {
    Vector3 v(1, 2, 3);
    v[2] = 9.0f;
    EXPECT_EQ(v.z, 9.0f);
    // The cast makes the vector const, so this reads through the const form of the indexer.
    EXPECT_EQ(static_cast<const Vector3&>(v)[1], 2.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

}  // namespace
