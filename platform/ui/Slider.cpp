#include "platform/ui/Slider.h"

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
    onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float value) {
    current = Fit(value);
}

float Slider::normalizedValue() const {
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
