/*
 * Turns a source's settings and position into the gain and pan for one voice. ComputeSpatialMix
 * works out a fully placed result, using DistanceGain for the fall-off, then blends it with the
 * flat one by spatialBlend.
 */
#include "platform/audio/SpatialAudio.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    const float near = std::max(0.0f, minDistance);
    const float far = std::max(near, maxDistance);
    if (distance <= near) return 1.0f;
    if (mode == AudioRolloffMode::Linear) {
        if (distance >= far) return 0.0f;
        // Here near < distance < far, so the divisor is above zero: limits 1 and 5 at distance 2
        // give 3/4.
        return (far - distance) / (far - near);
    }
    // With limits 1 and 500, distance 1000 still gives 1/500.
    return near / std::min(distance, far);
}

SpatialMix ComputeSpatialMix(const SpatialSettings& settings, const Vector3& position,
                             const Transform* listener) {
    const float blend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
    const float flatPan = std::clamp(settings.panStereo, -1.0f, 1.0f);
    SpatialMix placed;
    if (listener && blend > 0.0f) {
        const Vector3 offset = listener->InverseTransformDirection(position - listener->position());
        const float distance = offset.magnitude();
        placed.gain =
            DistanceGain(settings.rolloffMode, settings.minDistance, settings.maxDistance, distance);
        // The sideways share of the direction: straight ahead or behind is centred.
        placed.pan = distance > 1e-5f ? std::clamp(offset.x / distance, -1.0f, 1.0f) : 0.0f;
    } else {
        // The gain keeps its default of 1, so a flat sound ignores distance.
        placed.pan = flatPan;
    }
    return {Mathf::Lerp(1.0f, placed.gain, blend), Mathf::Lerp(flatPan, placed.pan, blend)};
}
