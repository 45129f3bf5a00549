#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

/// One key of a curve: a value at a time in seconds from the clip's start.
template <class T>
struct Keyframe {
    /// Seconds from the clip's start.
    float time = 0.0f;
    /// The value at that time.
    T value{};
};

/// Straight-line blend between two keys of a position curve.
inline Vector3 InterpolateKeys(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

/// Straight-line blend between two keys of a number curve (a light's intensity over its cycle).
inline float InterpolateKeys(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Shortest-arc blend between two keys of a rotation curve.
inline Quaternion InterpolateKeys(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::Slerp(a, b, t);
}

/// Keys in time order, read by linear interpolation (slerp for rotations) and held flat before the
/// first key and after the last. Sampling searches the keys and allocates nothing.
template <class T>
class KeyframeCurve {
public:
    /// A curve with no keys.
    KeyframeCurve() = default;
    /// Takes keys already sorted by time (the loader checks the order).
    explicit KeyframeCurve(std::vector<Keyframe<T>> sortedKeys) : keys(std::move(sortedKeys)) {}

    /// True when the curve has no keys (it then reads as the default value).
    bool empty() const { return keys.empty(); }
    /// The keys, in time order.
    const std::vector<Keyframe<T>>& Keys() const { return keys; }

    /// The value at `time` seconds.
    T Evaluate(float time) const {
        if (keys.empty()) return T{};
        if (time <= keys.front().time) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Keyframe<T>& key) { return t < key.time; });
        const Keyframe<T>& b = *after;
        const Keyframe<T>& a = *(after - 1);
        const float span = b.time - a.time;
        return span > 0.0f ? InterpolateKeys(a.value, b.value, (time - a.time) / span) : b.value;
    }

private:
    std::vector<Keyframe<T>> keys;
};
