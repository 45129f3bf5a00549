/*
 * Turns touches on UI controls into virtual buttons and axes of Input. The button mirrors press
 * and release; the stick converts the pointer's place into a knob offset and axis values on press
 * and on each drag. Both let go when disabled, because Input would otherwise keep the last value
 * set.
 */
#include "platform/ui/OnScreenControls.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

void OnScreenButton::OnPointerDown(const PointerEventData&) {
    held = true;
    Input::SetVirtualButton(buttonName, true);
}

void OnScreenButton::OnPointerUp(const PointerEventData&) {
    held = false;
    Input::SetVirtualButton(buttonName, false);
}

void OnScreenButton::OnDisable() {
    // A button hidden under the finger lets go, so the game never keeps firing.
    if (held) Input::SetVirtualButton(buttonName, false);
    held = false;
}

void OnScreenStick::OnPointerDown(const PointerEventData& event) {
    MoveTo(event.position);
}

void OnScreenStick::OnDrag(const PointerEventData& event) {
    MoveTo(event.position);
}

void OnScreenStick::OnPointerUp(const PointerEventData&) {
    Release();
}

void OnScreenStick::OnDisable() {
    Release();
}

// Measures from the middle of this object's own rectangle. With a range of 50 and a canvas scale
// of 2, a pointer 60 pixels to the right gives an offset of 30 and an axis value of 0.6; at 200
// pixels the offset stops at 50 and the axis at 1. A range of zero or less is refused, as it is
// the divisor.
void OnScreenStick::MoveTo(Vector2 pointer) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area || movementRange <= 0.0f) return;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->CurrentScale() : 1.0f;
    // From the stick's middle, in canvas units, kept within its range.
    const Vector2 offset =
        Vector2::ClampMagnitude((pointer - area->ScreenRect().center()) / scale, movementRange);
    current = offset / movementRange;
    if (RectTransform* k = knob.get()) k->anchoredPosition = offset;
    if (!horizontalAxis.empty()) Input::SetVirtualAxis(horizontalAxis, current.x);
    if (!verticalAxis.empty()) Input::SetVirtualAxis(verticalAxis, current.y);
}

void OnScreenStick::Release() {
    current = Vector2::zero;
    if (RectTransform* k = knob.get()) k->anchoredPosition = Vector2::zero;
    if (!horizontalAxis.empty()) Input::SetVirtualAxis(horizontalAxis, 0.0f);
    if (!verticalAxis.empty()) Input::SetVirtualAxis(verticalAxis, 0.0f);
}
