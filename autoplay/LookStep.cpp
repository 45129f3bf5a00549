/*
 * Splits the gap between two directions into yaw and pitch errors, then scales each into clamped
 * look input.
 */
#include "autoplay/LookStep.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {
float Elevation(const Vector3& direction) {
    const float length = direction.magnitude();
    if (length < 1e-6f) return 0.0f;
    // Rounding can push the ratio just past 1, where asin gives NaN.
    return std::asin(Mathf::Clamp(direction.y / length, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
}  // namespace

LookStep LookStep::Toward(const Vector3& forward, const Vector3& wanted, float sensitivity, float gain) {
    LookStep step;
    const Vector3 flatForward{forward.x, 0.0f, forward.z};
    const Vector3 flatWanted{wanted.x, 0.0f, wanted.z};
    // A vertical direction has no flat part to compare, so the yaw error stays 0.
    if (flatForward.sqrMagnitude() > 1e-8f && flatWanted.sqrMagnitude() > 1e-8f)
        step.yawError = Vector3::SignedAngle(flatForward, flatWanted, Vector3::up);
    step.pitchError = Elevation(wanted) - Elevation(forward);
    const float perUnit = std::max(sensitivity, 0.01f);
    // An error of 3 with gain 0.5 and sensitivity 2 gives 0.75; from 4 degrees it saturates.
    step.x = Mathf::Clamp(step.yawError * gain / perUnit, -1.0f, 1.0f);
    step.y = Mathf::Clamp(step.pitchError * gain / perUnit, -1.0f, 1.0f);
    return step;
}

float LookStep::Error() const {
    return std::max(std::fabs(yawError), std::fabs(pitchError));
}
