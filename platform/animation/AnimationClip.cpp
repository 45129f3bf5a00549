/*
 * Maps normalized time to clip seconds, works out how far the root moves between two times, and
 * finds clips by name. RootDelta splits a range at loop boundaries and AddSegment chains the
 * pieces.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace {
// More whole loops than this in one step only happen with absurd speeds; the rest are dropped.
constexpr int kMaxChainedLoops = 64;

// The curves are measured from the clip's start, so the inverse turn at `a` brings the step into
// the root's frame at `a`. The position is updated before the rotation because the step starts
// from the turn built up so far.
void AddSegment(const AnimationClip& clip, float a, float b, Vector3& position, Quaternion& rotation) {
    const Quaternion startTurn = clip.rootRotation.Evaluate(a);
    const Quaternion inverseStart = Quaternion::Inverse(startTurn);
    const Vector3 step = inverseStart * (clip.rootPosition.Evaluate(b) - clip.rootPosition.Evaluate(a));
    const Quaternion turn = inverseStart * clip.rootRotation.Evaluate(b);
    position += rotation * step;
    rotation = (rotation * turn).normalized();
}
}  // namespace

float AnimationClip::SampleTime(double normalizedTime) const {
    if (loop) {
        // floor wraps negatives upward, so -0.25 gives 0.75. A whole number gives 0, which is why
        // RootDelta passes `length` itself to finish a loop.
        double fraction = normalizedTime - std::floor(normalizedTime);
        return static_cast<float>(fraction * length);
    }
    return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0) * length);
}

void AnimationClip::RootDelta(double from, double to, Vector3& deltaPosition,
                              Quaternion& deltaRotation) const {
    deltaPosition = Vector3::zero;
    deltaRotation = Quaternion::identity;
    if (!HasRootMotion() || !(to > from)) return;
    if (!loop) {
        AddSegment(*this, SampleTime(from), SampleTime(to), deltaPosition, deltaRotation);
        return;
    }
    const double firstLoop = std::floor(from);
    const double lastLoop = std::floor(to);
    if (firstLoop == lastLoop) {
        AddSegment(*this, SampleTime(from), SampleTime(to), deltaPosition, deltaRotation);
        return;
    }
    AddSegment(*this, SampleTime(from), length, deltaPosition, deltaRotation);
    // From 0.5 to 3.25 there are 3 - 0 - 1 = 2 whole loops between the two partial ones. The cap
    // is applied before the cast, so a huge count cannot overflow the int.
    const int wholeLoops = static_cast<int>(std::min(lastLoop - firstLoop - 1.0, double(kMaxChainedLoops)));
    for (int i = 0; i < wholeLoops; ++i)
        AddSegment(*this, 0.0f, length, deltaPosition, deltaRotation);
    AddSegment(*this, 0.0f, SampleTime(to), deltaPosition, deltaRotation);
}

int AnimationClipLibrary::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimationClipLibrary::Find(std::string_view name) const {
    int index = IndexOf(name);
    return index < 0 ? nullptr : &clips[index];
}
