#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

/// A UI control the player can use: it answers only while interactable, enabled and active.
class Selectable : public Behaviour {
public:
    /// The player's switch on the control (greyed out when false).
    bool interactable = true;
    /// The graphic tinted by the control's state.
    Ref<Graphic> targetGraphic;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};
