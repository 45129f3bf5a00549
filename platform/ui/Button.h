#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

/// A button: a press calls its click listeners.
class Button : public Selectable {
public:
    /// Called on each click.
    UIEvent<> onClick;

    /// A click (from a pointer or a test); false and nothing called when the button cannot be used.
    bool Press();
    /// A pointer's click presses it.
    void OnPointerClick(const PointerEventData&) override { Press(); }
};
