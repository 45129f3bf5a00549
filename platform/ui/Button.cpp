/*
 * Runs the click listeners only if the button is interactable at that moment.
 */
#include "platform/ui/Button.h"

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}
