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
    /// Goes back `seconds` from now instead (the one who handed it out knows how long it shows).
    void Restart(float seconds);

private:
    double retireAt = 0.0;
};

}  // namespace CombatAI
