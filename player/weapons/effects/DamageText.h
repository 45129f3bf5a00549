#pragma once
#include "platform/core/Behaviour.h"

/// Keeps a floating damage number readable: each frame it faces away from the main camera, so its text
/// reads toward the viewer.
class LookAtDamageText : public Behaviour {
public:
    void Update() override;
};

/// Removes the damage number's holder (called at the end of the number's animation).
class DestroyDamageText : public Behaviour {
public:
    const MessageTable& Messages() const override;
    void DestroyParent();
};
