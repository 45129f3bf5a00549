#pragma once
#include "platform/math/Mathf.h"

/// The critically damped spring of Mathf::SmoothDamp for Vector2 and Vector3: the speed limit applies to
/// the length of the change and the no-overshoot check is made along the line to the target.
template <class Vector>
Vector SmoothDampVector(Vector current, Vector target, Vector& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector originalTarget = target;
    const Vector change = Vector::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector output = target + (change + temp) * decay;
    if (Vector::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = Vector::zero;
    }
    return output;
}
