#pragma once
#include "platform/math/Vector3.h"

/// How far the view is off a wanted direction, and the look input that closes part of the gap this
/// frame. The scripted player turns through the same look axes a mouse feeds, so the camera's own
/// smoothing and limits apply to it as they do to a person.
struct LookStep {
    /// Degrees to turn right (positive) and up (positive).
    float yawError = 0.0f;
    float pitchError = 0.0f;
    /// Look axis values, -1..1.
    float x = 0.0f;
    float y = 0.0f;

    /// The step from the view's `forward` toward `wanted`, for a look that turns `sensitivity` degrees per
    /// unit of input, closing `gain` (0..1) of the error each frame.
    static LookStep Toward(const Vector3& forward, const Vector3& wanted, float sensitivity, float gain);
    /// The larger of the two errors, in degrees.
    float Error() const;
};
