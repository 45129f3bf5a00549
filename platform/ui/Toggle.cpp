/*
 * Keeps a switch and its mark graphic in step; Press() checks usability first, while the two
 * setters work regardless.
 */
#include "platform/ui/Toggle.h"

void Toggle::Show() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(on);
}

void Toggle::SetIsOn(bool value) {
    if (value == on) return;
    on = value;
    Show();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    Show();
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!on);
    return true;
}
