#pragma once
#include "platform/core/Behaviour.h"

/// A body part of the cover mode's enemies.
class CS_HitBox : public Behaviour {
public:
    /// Damage taken so far.
    float damageTaken = 0.0f;
    virtual void Damage(float damage) { damageTaken += damage; }
};
