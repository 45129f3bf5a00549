#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A barrel that can be shot: once its health is below zero it bursts into its explosion and is gone.
class ExplosiveBarrelScript : public Behaviour {
public:
    float health = 50.0f;
    /// The explosion template made where the barrel stood.
    std::string explosion;
    bool exploded = false;

    const MessageTable& Messages() const override;

    void Damage(float d);
    void SingleHitBoxDamage(float d) { Damage(d); }
    void Detonate();
};

}  // namespace CombatAI
