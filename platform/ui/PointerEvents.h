#pragma once
#include "platform/math/Vector2.h"

class GameObject;

/// One pointer's event as UI controls receive it: the mouse (id -1) or a finger (its touch id).
struct PointerEventData {
    int pointerId = -1;
    /// Screen pixels, bottom-left origin.
    Vector2 position;
    /// Movement since the last event of this pointer.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The object the pointer went down on (the topmost raycast target), or nullptr.
    GameObject* pressedObject = nullptr;
    /// True once the pointer moved far enough to count as a drag.
    bool dragging = false;
};

/// What a UI component answers to. The event system sends presses (down, up, click) to the nearest
/// component at or above the topmost target under the pointer that takes presses, and drags to the
/// nearest that takes drags. A click is a release over the same control, without a drag started.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// Whether it takes presses and clicks, and drags, now.
    virtual bool TakesPresses() const { return false; }
    virtual bool TakesDrags() const { return false; }
    virtual void OnPointerDown(const PointerEventData& event) { (void)event; }
    virtual void OnPointerUp(const PointerEventData& event) { (void)event; }
    virtual void OnPointerClick(const PointerEventData& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEventData& event) { (void)event; }
    virtual void OnDrag(const PointerEventData& event) { (void)event; }
    virtual void OnEndDrag(const PointerEventData& event) { (void)event; }
};
