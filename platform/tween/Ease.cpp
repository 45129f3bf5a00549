/*
 * Maps a time fraction to eased progress with one closed formula per curve. EaseValue clamps its
 * input first, so callers may pass times outside 0..1, and the piecewise bounce helper relies on
 * that clamp.
 */
#include "platform/tween/Ease.h"

#include "platform/math/Mathf.h"

namespace {
// Four parabolas of equal steepness: each later branch shifts t to its own centre, then adds the
// height of its low point. At t = 0.5 the second applies: (0.5 - 0.5455) squared, times 7.5625,
// plus 0.75 is about 0.766.
float Bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return (t -= 1.5f / d, n * t * t + 0.75f);
    if (t < 2.5f / d) return (t -= 2.25f / d, n * t * t + 0.9375f);
    return (t -= 2.625f / d, n * t * t + 0.984375f);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
        case Ease::InSine:
            return 1.0f - Mathf::Cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return Mathf::Sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - Mathf::Cos(t * Mathf::PI));
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
        case Ease::OutBounce:
            return Bounce(t);
    }
    return t;
}
