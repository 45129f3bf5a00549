#pragma once
#include "platform/core/Behaviour.h"

/// Something in the world that weapons, blasts and projectiles wear down ("ApplyDamage" by name too).
/// The world objects that break, blow up or fall derive from it and add what happens at zero.
class DamageableObject : public Behaviour {
public:
    float hitPoints = 100.0f;
    /// Damage taken so far.
    float damageTaken = 0.0f;

    virtual void ApplyDamage(float damage) {
        hitPoints -= damage;
        damageTaken += damage;
    }

    const MessageTable& Messages() const override {
        static const MessageTable table(
            Behaviour::Messages(),
            {MessageEntry::Of("ApplyDamage", static_cast<void (DamageableObject::*)(float)>(
                                                 &DamageableObject::ApplyDamage))});
        return table;
    }
};
