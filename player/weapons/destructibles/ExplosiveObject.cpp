/*
 * Runs a charge from its last hit point to its removal: ApplyDamage starts Detonate, which waits,
 * shows the effects, calls Blast and hands over to CleanUp. Start has to have completed during
 * play, or no detonation is started. An objectPoolIndex of 0 means the object is destroyed at the
 * end; any other value sends it back to the pool, reset for its next use.
 */
#include "player/weapons/destructibles/ExplosiveObject.h"

#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/FPSPlayer.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/destructibles/DestructibleParts.h"

namespace {
constexpr float kCleanUpCheck = 0.2f;
constexpr float kLowestPitch = 0.75f;

// Explosives go off only where a level or a match is being played.
bool PlayRuns() {
    const GameManager* level = GameManager::Instance.get();
    // A running match is enough by itself, even when the level is already completed.
    return (level && !level->isLevelCompleted) || MultiPlayerManager::Instance;
}
}  // namespace

void ExplosiveObject::Start() {
    if (!PlayRuns()) return;
    if (FPSPlayer* player = FindObjectOfType<FPSPlayer>())
        WeaponEffectsComponent = player->WeaponEffectsComponent;
    myTransform = &transform();
    // Kept so that ResetForPool can restore the full value after the damage has used it up.
    initialHitPoints = hitPoints;
    aSource = GetComponent<AudioSource>();
    setUp = true;
}

void ExplosiveObject::OnDisable() {
    StopCoroutine("Detonate");
    StopCoroutine("CleanUp");
    // A pooled charge taken back before its blast ended comes out again as new.
    if (objectPoolIndex != 0 && detonated) ResetForPool();
}

void ExplosiveObject::ApplyDamage(float damage) {
    DamageableObject::ApplyDamage(damage);
    if (hitPoints > 0.0f || detonated) return;
    // Set before the delay starts, so further hits during damageDelay do not start a second
    // detonation.
    detonated = true;
    if (setUp && gameObject().activeInHierarchy()) StartCoroutine("Detonate", Detonate());
}

Routine ExplosiveObject::Detonate() {
    co_await WaitForSeconds(damageDelay);
    // Read after the delay, so a charge that is still moving explodes where it is by then.
    const Vector3 centre = transform().position();
    if (WeaponEffects* effects = WeaponEffectsComponent.get()) effects->ExplosionEffect(centre);
    DestructibleParts::ShowRenderer(gameObject(), false);
    DestructibleParts::PlayPitched(aSource.get(), kLowestPitch);
    audioPlayed = true;
    Blast();
    // A pooled charge keeps its collider on, because ResetForPool brings back only the renderer.
    if (objectPoolIndex == 0) DestructibleParts::EnableCollider(gameObject(), false);
    if (gameObject().activeInHierarchy()) StartCoroutine("CleanUp", CleanUp());
}

void ExplosiveObject::Blast() {
    // Fields not set here keep their defaults: damage falls off, sight is a ray from the centre,
    // and hit boxes are hurt.
    BlastShape shape;
    shape.centre = transform().position();
    shape.radius = radius;
    shape.damage = explosionDamage;
    shape.blastMask = blastMask;
    shape.blastForce = blastForce;
    shape.source = &transform();
    // The name decides which objective a kill counts for; the match is case-sensitive and may lie
    // anywhere in the name.
    shape.barrel = gameObject().name.find("Barrel") != std::string::npos;
    lastKills = reach.Run(shape);
}

Routine ExplosiveObject::CleanUp() {
    // Removing the object would cut its sound short, so this checks every 0.2 s until the source
    // has stopped.
    do {
        co_await WaitForSeconds(kCleanUpCheck);
    } while (!audioPlayed || (aSource && aSource->isPlaying()));
    if (objectPoolIndex == 0) {
        DestructibleParts::RemoveWithStuckObjects(gameObject());
        co_return;
    }
    // Resetting first means that an OnDisable during recycling finds detonated false and does not
    // reset again.
    ResetForPool();
    if (OrvikObjectPool* pool = OrvikObjectPool::instance.get())
        pool->RecyclePooledObj(objectPoolIndex, gameObject());
}

void ExplosiveObject::ResetForPool() {
    hitPoints = initialHitPoints;
    detonated = false;
    audioPlayed = false;
    DestructibleParts::ShowRenderer(gameObject(), true);
}
