#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Routine.h"
#include "player/weapons/destructibles/BlastReach.h"
#include "player/weapons/hits/DamageableObject.h"

class Transform;
class WeaponEffects;

/// A land mine, built as the mine and a child trigger zone around it (`isRadiusCollider`). Stepped on
/// (the player, a kit character or any body entering the zone) it beeps and goes off after the delay;
/// shot, any damage sets it off. Its blast deals the full damage to what it sees within 1.5 × its
/// radius: the kit's characters, the player and other destructibles (soldiers are not hurt by mines).
class MineExplosion : public DamageableObject {
public:
    Ref<WeaponEffects> WeaponEffectsComponent;
    float explosionDamage = 200.0f;
    float damageDelay = 0.2f;
    float blastForce = 15.0f;
    AudioClipRef explosionFX;
    AudioClipRef beepFx;
    /// The mine's sphere collider radius (taken when it starts).
    float radius = 1.0f;
    /// This one is the trigger zone around a mine.
    bool isRadiusCollider = false;
    /// What the blast looks for, and the ground the mine settles on.
    int blastMask = (1 << 0) | (1 << 11) | (1 << 13);
    int initPosMask = 1 << 0;
    Ref<Transform> myTransform;
    bool audioPlayed = false;
    bool triggered = false;
    bool detonated = false;
    bool inPosition = false;
    RaycastHit hit;
    RaycastHit hitInit;
    Vector3 explodePos;
    /// Chance that the mine is there at all when the level starts.
    float randomSpawnChance = 1.0f;

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void ApplyDamage(float damage) override;

private:
    void SettleOnGround();
    void StartDetonation();
    Routine Detonate();
    Routine CleanUp();
    MineExplosion* Mine();

    BlastReach reach;
};
