#pragma once
#include "platform/core/Behaviour.h"
#include "platform/time/Routine.h"

/// The blood of the last enemy's kill: shown a moment after the bullet strikes (longer in Sniper),
/// standing where the enemy fell, its two effects started then.
class BloodSplash : public Behaviour {
public:
    void Start() override;

private:
    Routine Splash();
};

/// Part of the last bullet's model that spins; it has no behaviour of its own.
class BulletSpin : public Behaviour {};
