/*
 * Keeps a control's pressed flag and picks its tint, testing usability before the press, so a
 * control that becomes unusable while held shows the disabled colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::CurrentTint() const {
    const Color& tint = !IsInteractable() ? colors.disabledColor
                        : pressed         ? colors.pressedColor
                                          : colors.normalColor;
    return tint * colors.colorMultiplier;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
}
