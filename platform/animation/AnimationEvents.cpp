/*
 * Turns a stretch of normalized clip time into handler calls: Fire tests a clip's events with
 * Reached, and Dispatch looks the function name up in the message tables of the target's
 * behaviours. Time counts on across cycles, so 2.25 lies in the third cycle of a loop. Bind has to
 * run first, since it sizes the flags that let ReportOnce log a problem.
 */
#include "platform/animation/AnimationEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {
// The first time `offset + n * period` (n >= 0) at or after `from` (after it, when not inclusive).
bool Recurs(double offset, double period, double from, double to, bool includeFrom) {
    // With offset 0.25, period 1 and a stretch from 0.9 to 1.3, ceil(0.65) gives n = 1 and a
    // meeting at 1.25, which is inside. The lower limit of 0 rules out cycles before the first.
    double n = std::max(0.0, std::ceil((from - offset) / period));
    double at = offset + n * period;
    if (!includeFrom && at <= from) at += period;
    return at <= to;
}
}  // namespace

void AnimationEventDispatcher::Bind(const AnimationClipLibrary& library) {
    reported.assign(static_cast<std::size_t>(library.eventCount), 0);
}

bool AnimationEventDispatcher::Reached(double at, double from, double to, bool includeFrom, ClipWrap wrap) {
    switch (wrap) {
        case ClipWrap::Once:
            return (includeFrom ? at >= from : at > from) && at <= to;
        case ClipWrap::Loop:
            return Recurs(at, 1.0, from, to, includeFrom);
        case ClipWrap::PingPong:
            // Forward passes meet the event at 2k + at, backward passes at 2k + 2 - at.
            return Recurs(at, 2.0, from, to, includeFrom) ||
                   (at < 1.0 && Recurs(2.0 - at, 2.0, from, to, includeFrom));
    }
    return false;
}

void AnimationEventDispatcher::Fire(GameObject& target, const AnimationClip& clip, double from, double to,
                                    bool includeFrom, ClipWrap wrap) {
    for (const AnimationEvent& event : clip.events)
        if (Reached(event.time / clip.length, from, to, includeFrom, wrap)) Dispatch(target, event);
}

void AnimationEventDispatcher::Dispatch(GameObject& target, const AnimationEvent& event) {
    bool received = false;
    const auto& components = target.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (!behaviour || !behaviour->Token()->alive) continue;  // destroyed at once by an earlier one
        const MessageEntry* entry = behaviour->Messages().Find(event.function);
        if (!entry) continue;
        // Set before the call, so a rejected argument is not reported as a missing receiver too.
        received = true;
        GuardedCall(*behaviour, entry->name.c_str(), [&] {
            if (!entry->handler(*behaviour, event.argument))
                ReportOnce(event, "has an argument its method cannot take", target);
        });
    }
    if (!received) ReportOnce(event, "has no receiver", target);
}

void AnimationEventDispatcher::ReportOnce(const AnimationEvent& event, const char* problem,
                                          const GameObject& target) {
    // One flag per event covers both problems, so whichever comes first silences the other. An
    // index outside the flags, as before Bind, is dropped without a message.
    if (event.index < 0 || static_cast<std::size_t>(event.index) >= reported.size() || reported[event.index])
        return;
    reported[event.index] = 1;
    Debug::LogError("animation event '" + event.function + "' " + problem + " on '" + target.name + "'");
}
