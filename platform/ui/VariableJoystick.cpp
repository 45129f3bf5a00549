/*
 * Turns one finger's drag into a stick value. The press records the finger's id and the rest
 * point, moves and releases from other fingers are ignored, and Release clears the id so the next
 * press can take the stick. Pointer positions are screen pixels, while the ring and knob are
 * placed in canvas units.
 */
#include "platform/ui/VariableJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

float VariableJoystick::CanvasScale() const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->CurrentScale() : 1.0f;
}

void VariableJoystick::OnPointerDown(const PointerEventData& event) {
    // A second finger on the area does not move a stick already held.
    if (held()) return;
    pointerId = event.pointerId;
    restScreen = event.position;
    const RectTransform* area = GetComponent<RectTransform>();
    if (RectTransform* ring = background.get(); ring && area) {
        // Home is where the layout put the ring, read at the touch so a layout change still counts.
        backgroundHome = ring->anchoredPosition;
        // A touch 100 pixels right of the area's centre at canvas scale 2 puts the ring 50 units
        // right.
        ring->anchoredPosition = (event.position - area->ScreenRect().center()) / CanvasScale();
    }
    MoveTo(event.position);
}

void VariableJoystick::OnDrag(const PointerEventData& event) {
    if (event.pointerId == pointerId) MoveTo(event.position);
}

void VariableJoystick::OnPointerUp(const PointerEventData& event) {
    if (event.pointerId == pointerId) Release();
}

void VariableJoystick::OnDisable() {
    Release();
}

void VariableJoystick::MoveTo(Vector2 pointer) {
    if (movementRange <= 0.0f) return;
    // With range 60 and scale 2, a pointer 60 pixels right of the rest gives 30 units and a value
    // of 0.5; 300 pixels is cut to 60 units and 1. Limiting the length, not each axis, keeps
    // diagonals within the circle.
    const Vector2 offset = Vector2::ClampMagnitude((pointer - restScreen) / CanvasScale(), movementRange);
    current = offset / movementRange;
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = offset;
}

void VariableJoystick::Release() {
    pointerId = kNoPointer;
    current = Vector2::zero;
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vector2::zero;
    if (RectTransform* ring = background.get()) ring->anchoredPosition = backgroundHome;
}
