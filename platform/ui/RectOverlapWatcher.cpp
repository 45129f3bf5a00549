/*
 * Feeds the screen rectangles of a UI element and its zones to a RectOverlapTracker each
 * LateUpdate and passes the resulting events to the handlers on the same object. `rects` runs
 * parallel to `zones`, destroyed ones included, so an event's zone index is valid in both.
 */
#include "platform/ui/RectOverlapWatcher.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace {
// Far off every screen, of no size: what a destroyed zone is measured as.
constexpr Rect kNowhere(-1e30f, -1e30f, 0.0f, 0.0f);
}  // namespace

void RectOverlapWatcher::ResetZones() {
    tracker.Reset(static_cast<int>(zones.size()));
    rects.assign(zones.size(), kNowhere);
}

void RectOverlapWatcher::OnEnable() {
    ResetZones();
}

void RectOverlapWatcher::LateUpdate() {
    const auto* own = GetComponent<RectTransform>();
    if (!own) return;
    // Notices only a changed count; replacing one zone with another keeps the old overlap state
    // until ResetZones is called.
    if (tracker.zoneCount() != static_cast<int>(zones.size())) ResetZones();
    for (std::size_t i = 0; i < zones.size(); ++i)
        rects[i] = zones[i] ? zones[i]->ScreenRect() : kNowhere;
    for (const RectOverlapEvent& event : tracker.Step(own->ScreenRect(), rects))
        Tell(event);
}

void RectOverlapWatcher::Tell(RectOverlapEvent event) {
    RectTransform* zone = zones[static_cast<std::size_t>(event.zone)].get();
    // Also covers a zone destroyed by a handler earlier in the same step.
    if (!zone) return;
    // By index: a handler may add components while it is told.
    const GameObject& object = gameObject();
    // The size is read again on each round, since handlers can change the component list.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        auto* handler = dynamic_cast<RectOverlapHandler*>(component);
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (!handler || !behaviour || !behaviour->isActiveAndEnabled()) continue;
        if (event.entered)
            GuardedCall(*behaviour, "OnRectEnter", [&] { handler->OnRectEnter(*zone); });
        else
            GuardedCall(*behaviour, "OnRectExit", [&] { handler->OnRectExit(*zone); });
    }
}
