/*
 * Fixes the conventions and edge cases of quaternion rotation: which way a positive angle turns,
 * the order in which products and Euler angles apply, and what degenerate input returns. Most
 * checks rotate a known vector or compare two quaternions with SameRotation, because q and -q
 * describe the same turn and Euler triples are not unique. The early tests establish AngleAxis,
 * which later ones use to build their expected values, so a failure there can make others fail
 * too. Interpolation and stepping are tested for taking the shorter arc and for stopping at the
 * target.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "tests/platform/math/MathAssertions.h"

namespace {

// One row of the table below: turning input by degrees about axis must give expected. The axis
// need not have unit length, as the (1, 1, 1) row shows.
struct TurnCase {
    Vector3 axis;
    float degrees;
    Vector3 input;
    Vector3 expected;
};

// The world's handedness as the game's aiming and movement code relies on it.
TEST(QuaternionTest, AngleAxisTurnsTheWorldAxesTheGameExpects) {
    // A positive turn about up takes forward to right, and about right takes forward to down. The
    // last row cycles the axes, x to y to z to x, which catches a mistake that the single-axis
    // rows could miss.
    const TurnCase cases[] = {
        {Vector3::up, 90.0f, Vector3::forward, Vector3::right},
        {Vector3::up, -90.0f, Vector3::forward, Vector3::left},
        {Vector3::up, 180.0f, Vector3::forward, Vector3::back},
        {Vector3::right, 90.0f, Vector3::forward, Vector3::down},
        {Vector3::right, 90.0f, Vector3::up, Vector3::forward},
        {Vector3::forward, 90.0f, Vector3::up, Vector3::left},
        {Vector3::forward, 90.0f, Vector3::right, Vector3::up},
        {Vector3(1, 1, 1), 120.0f, Vector3::right, Vector3::up},
    };
    for (const TurnCase& c : cases) {
        EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(c.degrees, c.axis) * c.input, c.expected))
            << c.degrees << " degrees about " << c.axis;
    }
}

TEST(QuaternionTest, AngleAxisWithZeroAxisIsIdentity) {
    // A zero axis cannot be normalized, so the angle is ignored and no turn results.
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity));
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
    // Pitch first: forward -> down, and yaw leaves down alone.
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::forward, Vector3::down));
    // Yaw first: forward -> right, and pitch leaves right alone.
    EXPECT_TRUE(VectorNear((pitch * yaw) * Vector3::forward, Vector3::right));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const Vector3 angles(30.0f, 50.0f, 70.0f);
    // Products apply the rightmost factor first, so z is written last and y first.
    const Quaternion expected = Quaternion::AngleAxis(angles.y, Vector3::up) *
                                Quaternion::AngleAxis(angles.x, Vector3::right) *
                                Quaternion::AngleAxis(angles.z, Vector3::forward);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), expected));
    // z first turns right to up, then x turns up to forward; y is zero.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::right, Vector3::forward));
    // x first turns forward to down, which y then leaves alone.
    EXPECT_TRUE(VectorNear(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward, Vector3::down));
}

TEST(QuaternionTest, EulerAnglesGivesBackAnglesInRange) {
    // Pitch strictly between -90 and 90 has one decomposition, so the angles come back (mod 360).
    const Vector3 table[] = {{0, 0, 0},      {10, 20, 30},   {-30, 45, 170}, {80, 300, 10},
                             {45, 180, 270}, {350, 10, 359}, {-89, 0, 5},    {0, -90, -45}};
    for (const Vector3& angles : table) {
        const Vector3 back = Quaternion::Euler(angles).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Results are normalized to [0, 360), so an input of -30 comes back as 330.
            EXPECT_GE(back[i], 0.0f) << angles;
            EXPECT_LT(back[i], 360.0f) << angles;
            // DeltaAngle compares around the circle: 330 against the original -30 is a difference
            // of 0, where plain subtraction would give 360.
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], angles[i]), 0.0f, 0.01f)
                << "axis " << i << " of " << angles;
        }
    }
}

TEST(QuaternionTest, EulerAnglesRebuildsTheSameRotationEvenAtGimbalLock) {
    // A pitch of 90, -90 or 270 puts forward on the vertical axis, where yaw and roll turn about
    // the same line and cannot be told apart. Pitches of 120 and 200 have an equivalent triple
    // within the normal range: (200, 0, 0) is the same turn as (340, 180, 180). So the angles
    // themselves are not compared.
    const Vector3 table[] = {{90, 30, 20}, {-90, 10, 40}, {120, 30, 60}, {200, 0, 0}, {270, 359, 1}};
    for (const Vector3& angles : table) {
        const Quaternion q = Quaternion::Euler(angles);
        const Vector3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f) << angles;
            EXPECT_LT(back[i], 360.0f) << angles;
        }
        // The tolerance is wider than for random rotations, since these cases sit at or near the
        // point where the angles are poorly determined.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q, 2e-3f)) << angles << " came back as " << back;
    }
}

TEST(QuaternionTest, EulerAnglesRoundTripsRandomRotations) {
    // This test has no fixture, so it seeds the shared generator itself and must reset it at the
    // end. EXPECT lets the loop carry on after a bad sample, so the reset is still reached.
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Random::rotation();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 1e-3f)) << q;
    }
    Random::Reset();
}

TEST(QuaternionTest, LookRotationFacesTheDirectionWithUpKeptUpright) {
    // None of these is vertical, because the level-right check below needs a heading. The last is
    // steep, about 84 degrees above the horizon, and several are not unit length.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}, {0.1f, 0.9f, 0}};
    for (const Vector3& direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_TRUE(VectorNear(q * Vector3::forward, direction.normalized())) << direction;
        // No roll: the object's right stays level and its up leans towards world up.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-5f) << direction;
        // A level right axis alone would also fit an object hanging upside down. This rules that
        // out.
        EXPECT_GT(Vector3::Dot(q * Vector3::up, Vector3::up), 0.0f) << direction;
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::AngleAxis(90, Vector3::up)));
}

TEST(QuaternionTest, LookRotationHonoursACustomUp) {
    // The requested up is already perpendicular to forward, so it can be met exactly. Otherwise up
    // could just lean towards it.
    const Quaternion q = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(VectorNear(q * Vector3::forward, Vector3::forward));
    EXPECT_TRUE(VectorNear(q * Vector3::up, Vector3::right));
}

TEST(QuaternionTest, LookRotationDegenerateInputs) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
    // Straight up with the default up: there is no good roll, but forward must still point the way asked.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
    // The direction's length must not matter, here 3 instead of 1.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::down * 3.0f) * Vector3::forward, Vector3::down));
    // An up along the view direction gives no roll to keep, so the turn is the shortest one.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right, Vector3::right),
                             Quaternion::AngleAxis(90.0f, Vector3::up)));
}

TEST(QuaternionTest, FromToRotationTurnsFromOntoTo) {
    // Three of the pairs point in opposite directions. Their cross product is zero, so it gives no
    // axis and one perpendicular to the input has to be picked. The (1, 1, 0) pair is parallel
    // with different lengths and must give no turn at all.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}},  {{1, 2, 3}, {-3, 0, 1}},
                                {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -2, 0}},
                                {{1, 1, 0}, {2, 2, 0}},  {{0.3f, -1, 0.2f}, {-0.3f, 1, -0.2f}}};
    for (const auto& pair : pairs) {
        const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
        // For opposite vectors many half turns are correct, so the test checks where the vector
        // lands and not which axis was used.
        EXPECT_TRUE(VectorNear(q * pair[0].normalized(), pair[1].normalized()))
            << pair[0] << " -> " << pair[1];
        // The turn must be no larger than the angle between the vectors, which rules out an extra
        // twist about the target direction.
        EXPECT_NEAR(Vector3::Angle(pair[0], pair[1]), Quaternion::Angle(Quaternion::identity, q), 1e-3f);
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(20.0f, -70.0f, 130.0f);
    const Vector3 v(1.5f, -2.0f, 0.25f);
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    // A non-unit quaternion still inverts: q * q^-1 is exactly identity in value, not just in rotation.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // The scaled quaternion has squared length 4. An inverse that merely negated x, y and z would
    // give w = 4, so it must also divide by the squared length.
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
}

TEST(QuaternionTest, SlerpEndpointsHalfwayAndClamp) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
    // This tells a true slerp from a normalized lerp, which would give about 21.6 degrees instead
    // of 22.5. The halfway case cannot, since the two agree there by symmetry.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up)));
    // Slerp clamps t to 1, while the unclamped version below carries on past b: 2 * 90 = 180
    // degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::up)));
    // Blending a rotation with itself (a settled camera) must not divide by a zero-length arc.
    const Quaternion settled = Quaternion::Euler(15.0f, 200.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(settled, settled, 0.5f), settled));
    // Half a degree apart is close enough to strain the arc formula, yet the endpoint must still
    // be reached.
    const Quaternion nudged = settled * Quaternion::AngleAxis(0.5f, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(settled, nudged, 1.0f), nudged));
}

TEST(QuaternionTest, InterpolationTakesTheShortWayRound) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::up);
    // The same rotation as b, but its dot product with a is about -0.707 instead of 0.707. The
    // interpolation has to flip one sign first, or the halfway point would be a 135 degree turn
    // the wrong way.
    const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    const Quaternion half = Quaternion::AngleAxis(45.0f, Vector3::up);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, 0.5f), half));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 0.5f), half));
    // A 350 degree turn is a 10 degree turn the other way.
    const Quaternion nearlyFull = Quaternion::AngleAxis(350.0f, Vector3::up);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, nearlyFull, 0.5f), Quaternion::AngleAxis(-5.0f, Vector3::up)));
}

TEST(QuaternionTest, LerpIsNormalized) {
    const Quaternion q =
        Quaternion::Lerp(Quaternion::identity, Quaternion::AngleAxis(120.0f, Vector3::right), 0.5f);
    // Without normalizing, the midpoint of the chord would have length cos(30) = 0.866 and this
    // dot product would be 0.75.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(60.0f, Vector3::right)));
}

TEST(QuaternionTest, AngleBetweenRotations) {
    const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // Multiplying on the right by a 30 degree turn puts the two exactly 30 degrees apart, whatever
    // the axis.
    EXPECT_NEAR(Quaternion::Angle(a, a * Quaternion::AngleAxis(30.0f, Vector3(1, 2, 3))), 30.0f, 1e-3f);
    // The angle reported is that of the shorter way round: 360 - 270 = 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)), 90.0f,
                1e-3f);
    const Quaternion negated(-a.x, -a.y, -a.z, -a.w);
    EXPECT_NEAR(Quaternion::Angle(a, negated), 0.0f, 1e-3f);
    // Tiny turns (a fine aim adjustment) are still measured, not rounded to zero.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f,
                1e-4f);
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion target = Quaternion::AngleAxis(95.0f, Vector3::up);
    Quaternion current = Quaternion::identity;
    int steps = 0;
    // Ends through the approximate ==, so the last step must land close enough for that to hold.
    // The limit of 100 stops a broken step from looping for ever.
    while (!(current == target) && steps < 100) {
        const float before = Quaternion::Angle(current, target);
        current = Quaternion::RotateTowards(current, target, 10.0f);
        ++steps;
        // Each step closes the gap by 10 degrees, or by whatever is left on the last one.
        EXPECT_NEAR(before - Quaternion::Angle(current, target), Mathf::Min(10.0f, before), 1e-2f);
    }
    // Nine full steps reach 90 degrees and the tenth covers the remaining 5.
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(SameRotation(current, target));
}

TEST(QuaternionTest, ToAngleAxisReversesAngleAxis) {
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(75.0f, Vector3(0, 3, 4)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 75.0f, 1e-3f);
    // The axis comes back at unit length: (0, 3, 4) has length 5.
    EXPECT_TRUE(VectorNear(axis, Vector3(0, 0.6f, 0.8f)));
    // Identity has no axis of its own, so right is the agreed answer. Both variables still hold
    // values from the call above, so this also shows they are overwritten.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(VectorNear(axis, Vector3::right));
}

TEST(QuaternionTest, EqualityIsApproximateAndIgnoresSign) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Rotations 0.05 degrees apart count as equal, but 1 degree apart does not. Code that loops
    // until == holds, as the stepping test does, depends on this slack.
    EXPECT_TRUE(q == q * Quaternion::AngleAxis(0.05f, Vector3::up));
    EXPECT_TRUE(q != q * Quaternion::AngleAxis(1.0f, Vector3::up));
}

TEST(QuaternionTest, IndexerCoversFourComponents) {
    // The order is x, y, z, w, so index 3 is w. Indices outside 0 to 3 throw on either side.
    Quaternion q(1, 2, 3, 4);
    q[3] = 5.0f;
    EXPECT_EQ(q.w, 5.0f);
    EXPECT_EQ(q[0], 1.0f);
    EXPECT_THROW(q[4], std::out_of_range);
    EXPECT_THROW(q[-1], std::out_of_range);
}

}  // namespace
