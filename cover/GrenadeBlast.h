#pragma once
#include "platform/core/Behaviour.h"

namespace CoverStrike {

/// The blast of an enemy grenade: hurts the player within its radius (less toward the edge) once, shows a
/// short flash and goes.
class GrenadeBlast : public Behaviour {
public:
    /// Damage at the centre, falling to nothing at `radius` metres.
    float damage = 15.0f;
    float radius = 5.0f;
    float lifeTime = 0.6f;

    void Start() override;
};

}  // namespace CoverStrike
