#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

/// The tints of a control's target graphic in each state.
struct ColorBlock {
    /// Usable and not pressed.
    Color normalColor = Color::white;
    /// Held down by a pointer.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    /// Not usable (interactable off, or a group that forbids it).
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Scales the chosen tint.
    float colorMultiplier = 1.0f;
};

/// A UI control the player can use: it answers only while interactable (itself and its canvas groups),
/// enabled and active. Its target graphic is drawn tinted by its state.
class Selectable : public Behaviour, public PointerHandler {
public:
    /// The player's switch on the control (greyed out when false).
    bool interactable = true;
    /// The graphic tinted by the control's state.
    Ref<Graphic> targetGraphic;
    /// The tints of the states.
    ColorBlock colors;

    /// Interactable, allowed by its canvas groups, enabled and on an active object.
    bool IsInteractable() const;
    /// Held down by a pointer now.
    bool IsPressed() const { return pressed; }
    /// The tint of the current state.
    Color CurrentTint() const;

    bool TakesPresses() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};
