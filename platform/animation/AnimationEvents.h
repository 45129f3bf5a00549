#pragma once
#include <vector>

#include "platform/animation/AnimationClip.h"

class GameObject;

/// How a clip's time runs on, for finding which events a stretch of play passed.
enum class ClipWrap { Once, Loop, PingPong };

/// Fires a clip's events on the behaviours of the animated object: each event whose time a stretch of
/// play reached calls the method of that name in every behaviour's message table, at most once per
/// stretch. A missing receiver or a wrongly typed argument is reported once per player and event.
class AnimationEventDispatcher {
public:
    /// Sizes the once-only reports for a library (setup; allocates).
    void Bind(const AnimationClipLibrary& library);
    /// Fires the events of `clip` met from normalized time `from` to `to` (inclusive at `to`, and at
    /// `from` only with `includeFrom`: the first frame of a state).
    void Fire(GameObject& target, const AnimationClip& clip, double from, double to, bool includeFrom,
              ClipWrap wrap);

    /// Whether normalized event time `at` (0..1) lies in the stretch, under the wrap's repetition.
    static bool Reached(double at, double from, double to, bool includeFrom, ClipWrap wrap);

private:
    void Dispatch(GameObject& target, const AnimationEvent& event);
    void ReportOnce(const AnimationEvent& event, const char* problem, const GameObject& target);
    std::vector<char> reported;
};
