#pragma once
#include "platform/core/Behaviour.h"

/// The thrown grenade's fuse: armed each time it is handed out, it detonates its own explosive once the
/// fuse has burnt down.
class GrenadeObject : public Behaviour {
public:
    /// Seconds from hand-out to detonation; the throw writes it (fuseTime × (1 − hold fraction) + 0.2 s).
    float fuseTimeAmt = 2.2f;
    float startTime = 0;
    /// The hit points of the explosive this grenade carries: the fuse deals one more than that, through
    /// "ApplyDamage", so whatever explosive answers on the object goes off.
    float explosiveHitPoints = 1;

    void OnEnable() override;
    void Update() override;

    /// True once the fuse has gone off in this use.
    bool detonated() const { return fired; }

private:
    bool fired = false;
};
