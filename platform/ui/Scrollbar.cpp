/*
 * Turns presses and drags along the bar into a value, and places the handle by its anchors.
 * Pointer input goes through SetValue, which tells listeners of a change; SetValueWithoutNotify
 * and SetSize only lay the handle out again.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

void Scrollbar::SetValue(float value) {
    const float v = Mathf::Clamp01(value);
    if (v == current) return;
    current = v;
    Layout();
    onValueChanged.Invoke(current);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    current = Mathf::Clamp01(value);
    Layout();
}

void Scrollbar::SetSize(float value) {
    handleSize = Mathf::Clamp01(value);
    Layout();
}

void Scrollbar::Layout() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    // The handle travels over the part it does not cover: value 0.5 and size 0.2 put it at
    // 0.4..0.6.
    const float start = current * (1.0f - handleSize);
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = start + handleSize;
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event.position);
}

void Scrollbar::OnDrag(const PointerEventData& event) {
    MoveTo(event.position);
}

void Scrollbar::MoveTo(Vector2 pointer) {
    const RectTransform* bar = GetComponent<RectTransform>();
    if (!bar || !IsInteractable()) return;
    const Rect r = bar->ScreenRect();
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    const float length = axis == 0 ? r.width : r.height;
    const float free = length * (1.0f - handleSize);
    if (free <= 0.0f) return;
    // The handle's middle follows the pointer.
    const float along = pointer[axis] - r.position()[axis] - length * handleSize * 0.5f;
    // On a bar 100 long with size 0.2, a pointer at 50 gives 40 / 80 = 0.5. Pointers near the ends
    // fall outside 0..1 and SetValue limits them.
    SetValue(along / free);
}
