#pragma once
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Internal linkage, so helpers of the same name in other test folders cannot clash at link time.
namespace {

/// Passes when the two points are within tolerance of each other.
inline ::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected,
                                             float tolerance = 1e-4f) {
    const float distance = Vector3::Distance(actual, expected);
    if (distance <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << distance << " from " << expected;
}

/// Passes when the two quaternions turn every axis the same way (so q and -q match); judged on the
/// turned axes, not on Quaternion::Angle, so it can check Angle too.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-4f) {
    for (const Vector3& axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        const Vector3 a = actual * axis;
        const Vector3 e = expected * axis;
        if (!(Vector3::Distance(a, e) <= tolerance)) {  // NaN fails too
            return ::testing::AssertionFailure() << actual << " turns " << axis << " to " << a
                                                 << ", expected " << expected << " turning it to " << e;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace
