#pragma once
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "player/weapons/destructibles/BlastReach.h"
#include "player/weapons/hits/DamageableObject.h"

class AudioSource;
class Collider;
class Rigidbody;
class Transform;
class WeaponEffects;

/// A barrel, gas tank or the thrown grenade's charge: worn down to 0 it goes off once, after a short
/// delay: the explosion effect and sound, then a blast that hurts by distance whatever it sees within its
/// radius (kit characters, the player, other destructibles, soldiers' and cover enemies' hit boxes) and
/// throws loose bodies. Once its sound has ended it goes back to its pool as new, or is removed. An
/// explosive placed where no level or match runs never goes off.
class ExplosiveObject : public DamageableObject {
public:
    /// Layers 0 (props, soldiers' hit boxes), 11 (the player) and 13 (the kit's characters).
    static constexpr int kDefaultBlastMask = (1 << 0) | (1 << 11) | (1 << 13);

    Ref<WeaponEffects> WeaponEffectsComponent;
    float initialHitPoints = 100.0f;
    float explosionDamage = 200.0f;
    /// Seconds from the last hit to the blast.
    float damageDelay = 0.2f;
    /// The damage of the target being hurt.
    float explosionDamageAmt = 0.0f;
    float blastForce = 15.0f;
    float radius = 7.0f;
    int blastMask = kDefaultBlastMask;
    /// Kept for the authored data; sight is any first hit.
    int obstructionMask = kDefaultBlastMask;
    Ref<Transform> myTransform;
    bool detonated = false;
    bool audioPlayed = false;
    /// 0: removed when done; else the ring of the level's pool it goes back to.
    int objectPoolIndex = 0;
    /// Its own source, the explosion sound.
    Ref<AudioSource> aSource;
    Ref<Collider> hitCollider;
    Ref<Rigidbody> hitRigidbody;

    void Start() override;
    void OnDisable() override;
    void ApplyDamage(float damage) override;

    /// Whether the level's set-up took it (only those go off).
    bool IsSetUp() const { return setUp; }
    /// Kills the last blast counted toward the level's objectives.
    int LastBlastKills() const { return lastKills; }

private:
    Routine Detonate();
    Routine CleanUp();
    void Blast();
    void ResetForPool();

    BlastReach reach;
    bool setUp = false;
    int lastKills = 0;
};
