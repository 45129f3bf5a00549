#pragma once
#include <span>
#include <vector>

#include "platform/math/Rect.h"

/// A moving rectangle entering or leaving one of the zones it is followed over.
struct RectOverlapEvent {
    /// Index of the zone.
    int zone = 0;
    /// True for entering, false for leaving.
    bool entered = false;
};

/// Follows one moving rectangle (a needle) over fixed zones (reward rectangles in a row) and tells, step
/// by step, which zones it entered and left, in the order it met them on its way from the last step's
/// place to this one's: a zone crossed within one step is entered and then left; at the same moment
/// leaving comes before entering. Overlap is of positive area (edges that touch do not overlap). Buffers are
/// sized by Reset; a step allocates nothing.
class RectOverlapTracker {
public:
    /// Starts over with `zoneCount` zones and no needle place yet.
    void Reset(int zoneCount);
    /// Moves the needle to `needle`; `zones` has the count given to Reset. The first step after Reset
    /// enters the zones the needle overlaps, in zone order. Returns this step's events in order (valid
    /// until the next call).
    std::span<const RectOverlapEvent> Step(const Rect& needle, std::span<const Rect> zones);
    /// Whether the needle overlapped the zone at the last step.
    bool IsInside(int zone) const;
    /// Zones given to Reset.
    int zoneCount() const { return static_cast<int>(inside.size()); }

private:
    struct Timed {
        float time;
        RectOverlapEvent event;
    };
    std::vector<char> inside;
    std::vector<Timed> timed;
    std::vector<RectOverlapEvent> events;
    Rect previous;
    bool hasPrevious = false;
};
