#pragma once
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

/// A value between a minimum and a maximum set by dragging a handle (volumes, sensitivity).
class Slider : public Selectable {
public:
    /// Called with the new value when it changes.
    UIEvent<float> onValueChanged;
    /// The filled part and the handle, laid out by the value.
    Ref<RectTransform> fillRect;
    /// The handle.
    Ref<RectTransform> handleRect;

    /// The lowest value.
    float minValue() const { return low; }
    /// The highest value.
    float maxValue() const { return high; }
    /// The range (min above max swaps them); the value is brought inside it.
    void SetRange(float minimum, float maximum);
    /// Values are rounded to whole numbers.
    bool wholeNumbers() const { return whole; }
    /// Sets rounding to whole numbers (the value is rounded at once).
    void SetWholeNumbers(bool value);

    /// The current value.
    float value() const { return current; }
    /// Sets the value (limited to the range, rounded for whole numbers); listeners hear of a change.
    void SetValue(float value);
    /// Sets the value without telling the listeners (restoring saved settings).
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    /// Sets the value by a fraction of the range.
    void SetNormalizedValue(float fraction);
    /// The player moving the handle to `fraction` of the track; false when the slider cannot be used.
    bool DragTo(float fraction);

    /// Pressing or dragging along the slider's rectangle moves the value to the pointer (left is the
    /// minimum).
    bool TakesDrags() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    void DragToPointer(const PointerEventData& event);
    /// Stretches the fill to the value and puts the handle there.
    void Layout();

    float Fit(float value) const;
    float low = 0.0f;
    float high = 1.0f;
    float current = 0.0f;
    bool whole = false;
};
