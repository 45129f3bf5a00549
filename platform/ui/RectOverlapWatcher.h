#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectOverlapTracker.h"

class RectTransform;

/// What a behaviour on a watching rectangle's object answers to.
class RectOverlapHandler {
public:
    virtual ~RectOverlapHandler() = default;
    /// The watched rectangle began to overlap `zone`.
    virtual void OnRectEnter(RectTransform& zone) { (void)zone; }
    /// It stopped overlapping `zone`.
    virtual void OnRectExit(RectTransform& zone) { (void)zone; }
};

/// On a moving UI rectangle (the reward bar's needle): in LateUpdate, after this frame's animation has
/// moved it, compares its screen rectangle with each zone's and tells every enabled RectOverlapHandler
/// behaviour of its object about each zone entered and left, in the order it met them (RectOverlapTracker).
/// Enabling it starts over: the first frame enters the zones it lies on. A destroyed zone never overlaps
/// and its leaving is not told.
class RectOverlapWatcher : public Behaviour {
public:
    /// The zones, in the order ties are told.
    std::vector<Ref<RectTransform>> zones;

    /// Whether the rectangle overlapped zone `index` at the last check.
    bool IsInside(int index) const { return tracker.IsInside(index); }
    /// Forgets what it overlapped; call after changing `zones`.
    void ResetZones();

    /// Starts over (the zones under it are entered at the next check).
    void OnEnable() override;
    /// Checks the rectangle against the zones and tells the handlers.
    void LateUpdate() override;

private:
    void Tell(RectOverlapEvent event);
    RectOverlapTracker tracker;
    std::vector<Rect> rects;
};
