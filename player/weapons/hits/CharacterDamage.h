#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Rigidbody;
class Transform;

/// The health of one of the kit's characters (layer 13); it takes damage only while its AI runs.
class CharacterDamage : public Behaviour {
public:
    float hitPoints = 100.0f;
    /// The character's AI component.
    Ref<Behaviour> ai;

    bool AIEnabled() const { return ai && ai->enabled(); }
    virtual void ApplyDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos,
                             Transform* attacker, bool isPlayer, bool isExplosion, Rigidbody* hitBody,
                             float bodyForce) {
        (void)attackDir, (void)attackerPos, (void)attacker, (void)isPlayer, (void)isExplosion, (void)hitBody,
            (void)bodyForce;
        hitPoints -= damage;
    }
};
