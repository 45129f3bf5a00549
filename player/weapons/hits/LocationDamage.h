#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Transform;

/// One body part of the kit's characters (layer 13); it passes damage on only while the AI runs.
class LocationDamage : public Behaviour {
public:
    /// Damage passed on so far.
    float damageTaken = 0.0f;
    /// The character's AI component.
    Ref<Behaviour> ai;

    bool AIEnabled() const { return ai && ai->enabled(); }
    virtual void ApplyDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos,
                             Transform* attacker, bool isPlayer, bool isExplosion) {
        (void)attackDir, (void)attackerPos, (void)attacker, (void)isPlayer, (void)isExplosion;
        damageTaken += damage;
    }
};
