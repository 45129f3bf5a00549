#pragma once
#include "platform/core/Behaviour.h"

/// A trigger that hurts the player standing in it by `damage` at most every `delay` seconds.
class DamageZone : public Behaviour {
public:
    float damage = 1.0f;
    /// Damage to the kit's characters standing in it.
    float NpcDamage = 1.0f;
    float delay = 1.75f;
    float damageTime = -1000.0f;

    void OnTriggerStay(Collider& other) override;
};
