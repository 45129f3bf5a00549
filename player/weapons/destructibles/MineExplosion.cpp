/*
 * Runs a mine made of two instances of one component: a child zone that notices who enters, and
 * the parent that explodes. The zone marks its parent as triggered and starts its detonation;
 * damage to the parent starts the same detonation without that mark. Two routines then run side by
 * side: one waits, shows the effect and applies the blast, the other polls until the sound has
 * ended and removes the object. The detonated flag on each instance keeps this to a single run.
 */
#include "player/weapons/destructibles/MineExplosion.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/destructibles/DestructibleParts.h"

namespace {
constexpr int kPlayerLayer = 11;
constexpr int kKitCharactersLayer = 13;
constexpr float kGroundProbe = 2.0f;
constexpr float kReachFactor = 1.5f;
constexpr float kCleanUpCheck = 0.5f;
constexpr float kLowestPitch = 0.75f;
}  // namespace

void MineExplosion::Start() {
    if (FPSPlayer* player = FindObjectOfType<FPSPlayer>())
        WeaponEffectsComponent = player->WeaponEffectsComponent;
    myTransform = &transform();
    if (!isRadiusCollider) {
        if (auto* sphere = GetComponent<SphereCollider>()) radius = sphere->radius();
        SettleOnGround();
    }
    if (Random::value() > randomSpawnChance) Destroy(gameObject());
}

void MineExplosion::SettleOnGround() {
    Transform& self = transform();
    if (!Physics::Raycast(self.position(), -self.up(), hitInit, kGroundProbe, initPosMask)) return;
    // The smallest turn that brings the mine's up axis onto the ground normal, applied in world
    // space on top of the present rotation, so the heading changes no more than the slope demands.
    self.SetRotation(Quaternion::FromToRotation(self.up(), hitInit.normal) * self.rotation());
    self.SetPosition(hitInit.point);
    inPosition = true;
}

void MineExplosion::OnDisable() {
    StopCoroutine("Detonate");
    StopCoroutine("CleanUp");
}

MineExplosion* MineExplosion::Mine() {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<MineExplosion>() : nullptr;
}

void MineExplosion::OnTriggerEnter(Collider& other) {
    if (!isRadiusCollider || detonated || other.isTrigger()) return;
    const int layer = other.gameObject().layer;
    if (layer != kPlayerLayer && layer != kKitCharactersLayer && !other.attachedRigidbody()) return;
    MineExplosion* mine = Mine();
    if (!mine || mine->detonated) return;
    // The zone spends itself before it starts the parent, so later entries do nothing.
    detonated = true;
    DestructibleParts::EnableCollider(gameObject(), false);
    // Must be set before the start: Detonate reads it ahead of its first wait to decide on the
    // beep.
    mine->triggered = true;
    mine->StartDetonation();
}

void MineExplosion::ApplyDamage(float damage) {
    DamageableObject::ApplyDamage(damage);
    // The flag check keeps a second hit during the delay from starting the routines again.
    if (isRadiusCollider || detonated) return;
    StartDetonation();
}

void MineExplosion::StartDetonation() {
    detonated = true;
    DestructibleParts::EnableCollider(gameObject(), false);
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine("Detonate", Detonate());
    StartCoroutine("CleanUp", CleanUp());
}

// Stepped on, it beeps first; shot, it only waits. Either way it then shows its blast and is heard, so
// a shot mine goes like a stepped-on one.
Routine MineExplosion::Detonate() {
    AudioSource* source = GetComponent<AudioSource>();
    if (triggered && beepFx && source && source->isActiveAndEnabled()) source->PlayOneShot(beepFx);
    co_await WaitForSeconds(damageDelay);
    explodePos = transform().position();
    if (WeaponEffects* effects = WeaponEffectsComponent.get()) effects->ExplosionEffect(explodePos);
    DestructibleParts::ShowRenderer(gameObject(), false);
    if (source && explosionFX) {
        source->SetClip(explosionFX);
        DestructibleParts::PlayPitched(source, kLowestPitch);
    }
    // Set only once the sound has been started, so CleanUp cannot take the silence of the delay
    // for the end of the sound.
    audioPlayed = true;
    BlastShape shape;
    shape.centre = explodePos;
    // A sphere radius of 2 gives a blast radius of 3.
    shape.radius = kReachFactor * radius;
    shape.damage = explosionDamage;
    shape.falloff = false;
    shape.blastMask = blastMask;
    shape.rayFromCentre = false;
    shape.hurtsHitBoxes = false;
    shape.worldObjectsOnAnyLayer = true;
    shape.blastForce = blastForce;
    shape.source = &transform();
    reach.Run(shape);
}

Routine MineExplosion::CleanUp() {
    do {
        // Removal can lag the end of the sound by up to this interval; with no audio source it
        // comes at the first check after the blast.
        co_await WaitForSeconds(kCleanUpCheck);
    } while (!audioPlayed || (GetComponent<AudioSource>() && GetComponent<AudioSource>()->isPlaying()));
    DestructibleParts::RemoveWithStuckObjects(gameObject());
}
