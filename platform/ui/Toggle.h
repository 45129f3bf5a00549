#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

/// An on/off switch; its check mark graphic is shown while it is on.
class Toggle : public Selectable {
public:
    /// Called with the new state when it changes.
    UIEvent<bool> onValueChanged;
    /// The check mark (enabled while on).
    Ref<Graphic> graphic;

    /// The state.
    bool isOn() const { return on; }
    /// Sets the state; listeners hear of a real change.
    void SetIsOn(bool value);
    /// Sets the state without telling the listeners (restoring saved settings).
    void SetIsOnWithoutNotify(bool value);
    /// A click: flips the state; false when the toggle cannot be used.
    bool Press();
    /// A pointer's click flips it.
    void OnPointerClick(const PointerEventData&) override { Press(); }

private:
    void Show();
    bool on = true;
};
