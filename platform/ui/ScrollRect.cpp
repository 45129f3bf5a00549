/*
 * Moves a content rectangle behind a view. Pointer drags set its position directly, and LateUpdate
 * carries it on by spring, inertia or clamping when no drag is active. Edges are compared as
 * screen rectangles while positions and speed are in anchoredPosition units, so Scale() converts
 * between the two. Drags, LateUpdate and SetNormalizedPosition all store the result through
 * SetContentPosition, which tells the listeners. LateUpdate ends by syncing the scroll bars, and a
 * held bar then feeds its value back into the content.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scrollbar.h"

namespace {
// How far an elastic view lets the content go past its edge when dragged `over` pixels: less and less.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result keeps the sign of `over` and stays below viewSize in length. With a view of 100
    // and `over` at 100 it is (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (Mathf::Abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

float Along(const Rect& r, int axis, bool max) {
    return axis == 0 ? (max ? r.xMax() : r.xMin()) : (max ? r.yMax() : r.yMin());
}
}  // namespace

float ScrollRect::Scale() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->CurrentScale() : 1.0f;
}

Rect ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.get()) return v->ScreenRect();
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->ScreenRect() : Rect();
}

// `extra` shifts the content's box before the test, so a caller can try a move in pixels without
// applying it.
Vector2 ScrollRect::Offset(Vector2 extra) const {
    Vector2 offset;
    const RectTransform* c = content.get();
    if (!c) return offset;
    const Rect view = ViewRect();
    const Rect box = c->ScreenRect();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float lo = Along(box, axis, false) + extra[axis], hi = Along(box, axis, true) + extra[axis];
        const float viewLo = Along(view, axis, false), viewHi = Along(view, axis, true);
        // Content smaller than the view counts as the view's size, grown around its pivot.
        const float missing = (viewHi - viewLo) - (hi - lo);
        if (missing > 0.0f) {
            // With a view of 0..100 and content at 20..80 with pivot 1, the box becomes -20..80.
            // The offset is then +20, which brings the content's high end to the view's.
            lo -= missing * c->pivot[axis];
            hi += missing * (1.0f - c->pivot[axis]);
        }
        const float toLow = viewLo - lo, toHigh = viewHi - hi;
        // A negative toLow is a gap at the low edge and a positive toHigh one at the high edge.
        // The tolerance keeps rounding errors from counting as a gap.
        offset[axis] = toLow < -0.001f ? toLow : toHigh > 0.001f ? toHigh : 0.0f;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c || c->anchoredPosition == position) return;
    c->anchoredPosition = position;
    onValueChanged.Invoke(normalizedPosition());
}

// The result is not limited to 0..1, so content pulled past an edge reads below 0 or above 1.
// Content 300 long in a view of 100 has 200 to spare, and a view low edge 50 above the content's
// gives 0.25.
Vector2 ScrollRect::normalizedPosition() const {
    Vector2 result;
    const RectTransform* c = content.get();
    if (!c) return result;
    const Rect view = ViewRect(), box = c->ScreenRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = (Along(box, axis, true) - Along(box, axis, false)) -
                            (Along(view, axis, true) - Along(view, axis, false));
        const float past = Along(view, axis, false) - Along(box, axis, false);
        result[axis] = spare > 0.0f ? past / spare : (past > 0.0f ? 1.0f : 0.0f);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewRect(), box = c->ScreenRect();
    Vector2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = (Along(box, axis, true) - Along(box, axis, false)) -
                            (Along(view, axis, true) - Along(view, axis, false));
        // An axis whose content fits the view has nowhere to scroll and keeps its position.
        if (spare <= 0.0f) continue;
        const float wantedLow = Along(view, axis, false) - Mathf::Clamp01(value[axis]) * spare;
        position[axis] += (wantedLow - Along(box, axis, false)) / Scale();
    }
    SetContentPosition(position);
    // Leftover inertia would carry the content away from the position just set.
    speed = Vector2::zero;
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!content) return;
    dragging = true;
    speed = Vector2::zero;
    // previousPosition restarts here too, so the first speed sample does not span motion from
    // before the drag.
    dragStartContent = previousPosition = content->anchoredPosition;
    // From where the finger went down, so the content stays under it through the drag threshold.
    dragStartPointer = event.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    RectTransform* c = content.get();
    if (!c || !dragging) return;
    const float scale = Scale();
    // Worked out from the drag's start each time, not added to the last position, so the elastic
    // resistance below does not build up from event to event.
    Vector2 position = dragStartContent + (event.position - dragStartPointer) / scale;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    const Vector2 over = Offset((position - c->anchoredPosition) * scale);
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] == 0.0f) continue;
        // Clamped takes back the whole overshoot. Elastic leaves the RubberDelta share of it, and
        // Unrestricted leaves the position alone.
        if (movementType == MovementType::Clamped) position[axis] += over[axis] / scale;
        if (movementType == MovementType::Elastic)
            position[axis] +=
                (over[axis] - RubberDelta(over[axis], axis == 0 ? ViewRect().width : ViewRect().height)) /
                scale;
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = Time::unscaledDeltaTime;
    if (!c || dt <= 0.0f) return;
    Vector2 position = c->anchoredPosition;
    // During a drag only the speed is sampled, because spring or inertia would pull against the
    // pointer. At a dt of 0.02 each frame blends in 20% of the newest speed.
    if (dragging) {
        // The release speed: the drag's recent motion, smoothed over a few frames.
        if (inertia) speed = Vector2::Lerp(speed, (position - previousPosition) / dt, dt * 10.0f);
        previousPosition = position;
        SyncScrollbars();
        return;
    }
    const float scale = Scale();
    const Vector2 over = Offset();
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && over[axis] != 0.0f) {
            float v = speed[axis];
            // The spring starts from the current speed, so a fling that crosses the edge turns
            // back smoothly instead of stopping dead.
            position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + over[axis] / scale, v,
                                               elasticity, Mathf::Infinity, dt);
            speed[axis] = Mathf::Abs(v) < 1.0f ? 0.0f : v;
        } else if (inertia) {
            // Raising the rate to dt makes the slowing independent of frame rate: at 0.135, a
            // speed of 1000 is about 135 after one second.
            speed[axis] *= std::pow(decelerationRate, dt);
            if (Mathf::Abs(speed[axis]) < 1.0f) speed[axis] = 0.0f;
            position[axis] += speed[axis] * dt;
        } else {
            speed[axis] = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) {
        // Checked after the inertia step but before the position is stored, so listeners are not
        // told of an overshoot.
        const Vector2 still = Offset((position - c->anchoredPosition) * scale);
        for (int axis = 0; axis < 2; ++axis)
            if (still[axis] != 0.0f) position[axis] += still[axis] / scale, speed[axis] = 0.0f;
    }
    SetContentPosition(position);
    SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
    const RectTransform* c = content.get();
    if (!c) return;
    const Rect view = ViewRect(), box = c->ScreenRect();
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        const float length = Along(box, axis, true) - Along(box, axis, false);
        bar->SetSize(length > 0.0f
                         ? Mathf::Clamp01((Along(view, axis, true) - Along(view, axis, false)) / length)
                         : 1.0f);
        // A bar the player holds moves the content; otherwise it follows the content.
        if (bar->IsDragging() || bar->IsPressed()) {
            // Only this axis takes the bar's value; the other is written back as it was, limited
            // to 0..1.
            Vector2 n = normalizedPosition();
            n[axis] = bar->value();
            SetNormalizedPosition(n);
        } else {
            bar->SetValueWithoutNotify(normalizedPosition()[axis]);
        }
    }
}
