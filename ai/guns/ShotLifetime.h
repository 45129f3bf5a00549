#pragma once
#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A short-lived shot effect (a muzzle flash): goes back to the shot pool `lifetime` seconds after it is
/// handed out. Timed by its own clock check each frame, so many flashes cost no timed calls.
class ShotLifetime : public Behaviour {
public:
    float lifetime = 0.3f;

    const MessageTable& Messages() const override;
    void OnEnable() override;
    void Update() override;
    void Retire();

private:
    double retireAt = 0.0;
};

}  // namespace CombatAI
