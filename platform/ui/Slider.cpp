/*
 * Keeps a value inside a range and maps pointer positions across the slider's width onto it.
 * Pointer input runs through DragTo, which refuses an unusable slider, then SetNormalizedValue and
 * SetValue, which lays out the parts before telling the listeners.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

float Slider::Fit(float value) const {
    const float fitted = std::clamp(value, low, high);
    return whole ? std::round(fitted) : fitted;
}

void Slider::SetRange(float minimum, float maximum) {
    if (minimum > maximum) std::swap(minimum, maximum);
    low = minimum;
    high = maximum;
    // SetValue fits the old value to the new range and reports it if it moved: 8 becomes 5 in a
    // range of 0..5.
    SetValue(current);
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    SetValue(current);
}

void Slider::SetValue(float value) {
    const float fitted = Fit(value);
    if (fitted == current) return;
    current = fitted;
    Layout();
    onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float value) {
    current = Fit(value);
    Layout();
}

void Slider::Layout() {
    const float at = normalizedValue();
    if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = at;
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = at;
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    DragToPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
    DragToPointer(event);
}

void Slider::DragToPointer(const PointerEventData& event) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->ScreenRect();
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25.
    if (r.width > 0.0f) DragTo((event.position.x - r.x) / r.width);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return high > low ? (current - low) / (high - low) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(low + (high - low) * std::clamp(fraction, 0.0f, 1.0f));
}

bool Slider::DragTo(float fraction) {
    if (!IsInteractable()) return false;
    SetNormalizedValue(fraction);
    return true;
}
