#pragma once
#include "platform/math/Vector3.h"

class Transform;

/// How a placed sound fades with distance from the listener.
enum class AudioRolloffMode {
    /// Full inside minDistance, then minDistance / distance; it stops fading past maxDistance.
    Logarithmic,
    /// Full inside minDistance, falling in a straight line to silence at maxDistance.
    Linear,
};

/// When a source's velocity is sampled (kept for the game's set-up; the mixer shifts no pitch).
enum class AudioVelocityUpdateMode { Auto, Fixed, Dynamic };

/// What a source says about where and how it is heard.
struct SpatialSettings {
    /// 0 = flat, 1 = fully placed in the world; in between, gain and pan are blended.
    float spatialBlend = 0.0f;
    /// Inside this distance the sound is at full gain.
    float minDistance = 1.0f;
    /// Where the fall-off ends (silence for linear, the last step of logarithmic).
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    /// -1 (left) .. 1 (right) for the flat part of the sound.
    float panStereo = 0.0f;
};

/// The gain and balance one voice is mixed with, on top of its volume.
struct SpatialMix {
    /// 0..1, multiplies the voice's volume.
    float gain = 1.0f;
    /// -1 (left only) .. 1 (right only).
    float pan = 0.0f;
    bool operator==(const SpatialMix&) const = default;
};

/// The fall-off gain at `distance` for one roll-off rule (1 inside minDistance, never below 0).
float DistanceGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

/// The mix of a source at `position` heard from `listener` (nullptr: no listener, heard flat). The
/// direction is taken in the listener's frame: its right (+x) is pan 1, its left -1.
SpatialMix ComputeSpatialMix(const SpatialSettings& settings, const Vector3& position,
                             const Transform* listener);
