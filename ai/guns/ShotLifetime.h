#pragma once
#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A short-lived shot effect (a muzzle flash): goes back to the shot pool `lifetime` seconds after it is
/// handed out.
class ShotLifetime : public Behaviour {
public:
    float lifetime = 0.3f;

    const MessageTable& Messages() const override;
    void OnEnable() override { Invoke("Retire", lifetime); }
    void Retire();
};

}  // namespace CombatAI
