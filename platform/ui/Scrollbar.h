#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

/// A bar with a handle, for a scroll view's position: value 0..1 along the bar, the handle `size` of
/// its length. Pressing or dragging along the bar moves the handle's middle to the pointer.
class Scrollbar : public Selectable {
public:
    /// Which way the value grows.
    enum class Direction { LeftToRight, BottomToTop };

    Direction direction = Direction::BottomToTop;
    /// The handle, laid out inside the bar by value and size.
    Ref<RectTransform> handleRect;
    /// Called with the new value when the player moves it (or SetValue changes it).
    UIEvent<float> onValueChanged;

    float value() const { return current; }
    /// Sets the value (0..1); listeners hear of a change.
    void SetValue(float value);
    /// Sets the value without telling the listeners (a scroll view following its content).
    void SetValueWithoutNotify(float value);
    /// Fraction of the bar the handle covers, 0..1.
    float size() const { return handleSize; }
    void SetSize(float value);
    /// True while a pointer drags it.
    bool IsDragging() const { return dragging; }

    bool TakesDrags() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData&) override { dragging = true; }
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override { dragging = false; }

private:
    void MoveTo(Vector2 pointer);
    void Layout();
    float current = 0.0f;
    float handleSize = 0.2f;
    bool dragging = false;
};
