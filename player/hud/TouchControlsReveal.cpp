/*
 * Hides a canvas group and makes it ignore the pointer until the first touch, then shows it for
 * good, since nothing here clears the flag.
 */
#include "player/hud/TouchControlsReveal.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

void TouchControlsReveal::Start() {
    Apply();
}

void TouchControlsReveal::Update() {
    if (revealed || Input::touchCount() == 0) return;
    revealed = true;
    Apply();
}

void TouchControlsReveal::Apply() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) return;
    group->alpha = revealed ? 1.0f : 0.0f;
    group->blocksRaycasts = group->interactable = revealed;
}
