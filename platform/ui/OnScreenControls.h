#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

/// A touch button that holds a named virtual button of the input bindings down while pressed (fire,
/// jump, reload on a phone).
class OnScreenButton : public Behaviour, public PointerHandler {
public:
    /// The bound button it presses ("Fire1", "Jump"...).
    std::string buttonName;

    bool TakesPresses() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;

private:
    bool held = false;
};

/// A touch stick: dragging its knob up to `movementRange` canvas units from its rest feeds two named
/// virtual axes with -1..1; letting go returns the knob and the axes to 0.
class OnScreenStick : public Behaviour, public PointerHandler {
public:
    /// The bound axes it moves ("Horizontal", "Vertical"; empty: none).
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// How far the knob travels, in canvas units.
    float movementRange = 50.0f;
    /// The knob shown under the finger (its anchored position is moved).
    Ref<RectTransform> knob;

    bool TakesPresses() const override { return isActiveAndEnabled(); }
    bool TakesDrags() const override { return isActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override;
    /// The stick's value, -1..1 each way.
    Vector2 value() const { return current; }

private:
    void MoveTo(Vector2 pointer);
    void Release();
    Vector2 current;
};
