#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class CharacterDamage;
class Rigidbody;
class Transform;

/// One body part of the kit's characters (layer 13): the player's hits count by the part's multiplier,
/// a kill through it may play the head-shot sound and slow time. It passes damage on only while the AI
/// runs.
class LocationDamage : public Behaviour {
public:
    /// The head-shot sound plays for a kill from within this distance.
    static constexpr float kHeadShotReach = 15.0f;

    /// Damage that reached the part so far.
    float damageTaken = 0.0f;
    /// The character's AI behaviour.
    Ref<Behaviour> ai;
    /// The character's health; found on the AI's object when empty.
    Ref<CharacterDamage> character;
    float damageMultiplier = 1.0f;
    float damageForce = 2.75f;
    AudioClipRef headShot;
    bool headShotState = false;
    float sloMoKillChance = 0.0f;
    float sloMoTime = 0.9f;
    Ref<Rigidbody> thisRigidBody;

    bool AIEnabled() const { return ai && ai->enabled(); }

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
    virtual void ApplyDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos,
                             Transform* attacker, bool isPlayer, bool isExplosion);

private:
    CharacterDamage* Character();
};
