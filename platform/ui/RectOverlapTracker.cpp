#include "platform/ui/RectOverlapTracker.h"

#include <algorithm>
#include <limits>

namespace {
// The part of the step (0..1) during which `a + b * t > 0`, narrowed into [lo, hi].
void Narrow(float a, float b, float& lo, float& hi) {
    if (b == 0.0f) {
        if (!(a > 0.0f)) hi = -1.0f;  // never
        return;
    }
    const float t = -a / b;
    if (b > 0.0f)
        lo = std::max(lo, t);
    else
        hi = std::min(hi, t);
}

// When, during a straight move of the needle from `from` to `to`, it overlaps `zone`: false when never.
bool ContactInterval(const Rect& from, const Rect& to, const Rect& zone, float& enter, float& leave) {
    float lo = -std::numeric_limits<float>::infinity();
    float hi = std::numeric_limits<float>::infinity();
    // needle.max(t) > zone.min and needle.min(t) < zone.max, per axis, with the edges moving linearly.
    Narrow(from.xMax() - zone.xMin(), to.xMax() - from.xMax(), lo, hi);
    Narrow(zone.xMax() - from.xMin(), from.xMin() - to.xMin(), lo, hi);
    Narrow(from.yMax() - zone.yMin(), to.yMax() - from.yMax(), lo, hi);
    Narrow(zone.yMax() - from.yMin(), from.yMin() - to.yMin(), lo, hi);
    enter = std::max(lo, 0.0f);
    leave = std::min(hi, 1.0f);
    return enter < leave;
}
}  // namespace

void RectOverlapTracker::Reset(int zoneCount) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, zoneCount));
    inside.assign(count, 0);
    timed.clear();
    timed.reserve(2 * count);
    events.clear();
    events.reserve(2 * count);
    hasPrevious = false;
}

bool RectOverlapTracker::IsInside(int zone) const {
    return zone >= 0 && zone < zoneCount() && inside[static_cast<std::size_t>(zone)] != 0;
}

std::span<const RectOverlapEvent> RectOverlapTracker::Step(const Rect& needle, std::span<const Rect> zones) {
    timed.clear();
    events.clear();
    const std::size_t count = std::min(zones.size(), inside.size());
    const Rect from = hasPrevious ? previous : needle;
    for (std::size_t i = 0; i < count; ++i) {
        const Rect& zone = zones[i];
        const bool wasInside = inside[i] != 0;
        const bool isInside = needle.Overlaps(zone);
        float enter = 0.0f, leave = 1.0f;
        const bool met = ContactInterval(from, needle, zone, enter, leave);
        const int index = static_cast<int>(i);
        if (!wasInside && (isInside || met)) timed.push_back({met ? enter : 0.0f, {index, true}});
        if ((wasInside || met) && !isInside) timed.push_back({met ? leave : 0.0f, {index, false}});
        inside[i] = isInside ? 1 : 0;
    }
    // In the order met; at the same moment leaving comes first, then by zone.
    std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
        if (a.time != b.time) return a.time < b.time;
        if (a.event.entered != b.event.entered) return !a.event.entered;
        return a.event.zone < b.event.zone;
    });
    for (const Timed& t : timed)
        events.push_back(t.event);
    previous = needle;
    hasPrevious = true;
    return events;
}
