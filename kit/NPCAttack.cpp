/*
 * Fires a character's gun in bursts. An outside call to Fire opens a burst by clearing
 * doneShooting; from then on Update keeps calling Fire each frame until the shot count is reached
 * or the target is lost. Fire enforces the rate and FireOneShot does the work: it aims, casts a
 * ray, passes the first foreign hit to DamageHit and plays the sound. The start time of the last
 * shot is shared by the rate limit and the muzzle flash.
 */
#include "kit/NPCAttack.h"

#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/LocationDamage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/hits/AppleFall.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "player/weapons/hits/MineExplosion.h"
#include "player/world/LeanColliderDamage.h"

namespace {
constexpr int kWorldLayer = 0;
constexpr int kCharactersLayer = 13;
constexpr int kPlayerLayer = 11;
constexpr int kLeanLayer = 20;
constexpr float kTracerDistance = -3.0f;
constexpr float kFireVolume = 0.8f;

// The result tells whether the object has such a component, not whether the damage broke it.
template <class T>
bool WearDown(GameObject& object, float damage) {
    T* receiver = object.GetComponent<T>();
    if (!receiver) return false;
    receiver->ApplyDamage(damage);
    return true;
}
}  // namespace

void NPCAttack::Awake() {
    AIComponent = GetComponent<AI>();
    hits.reserve(16);
}

void NPCAttack::Start() {
    // Backdated so that no shot seems to have just happened: at a rate of 0.097 this is -0.194,
    // which keeps the muzzle flash dark at time zero.
    shootStartTime = -2.0f * fireRate;
    if (!aSource) aSource = &gameObject().AddComponent<AudioSource>();
    if (AI* brain = AIComponent.get()) {
        playerObj = brain->playerObj;
        FPSWalker = brain->FPSWalker;
    }
    if (GameObject* player = playerObj.get())
        if (const FPSPlayer* hub = player->GetComponent<FPSPlayer>())
            WeaponEffectsComponent = hub->WeaponEffectsComponent;
}

void NPCAttack::Fire() {
    if (reloading) {
        shooting = false;
        return;
    }
    // A call during the interval fires nothing. One that finds the interval over only clears the
    // flag, and the shot waits for the next call.
    if (shooting) {
        if (Time::time > shootStartTime + fireRate) shooting = false;
        return;
    }
    shootStartTime = Time::time;
    shooting = true;
    doneShooting = false;
    // Each shot of the burst leaves the barrel as it starts.
    FireOneShot();
}

void NPCAttack::Update() {
    // Cleared before Fire is called below, so a due shot leaves in this same frame.
    if (shooting && Time::time > shootStartTime + fireRate) shooting = false;
    const AI* brain = AIComponent.get();
    const bool targetLive = brain && brain->TargetIsLiveAndEnabled();
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && targetLive) {
        Fire();
        if (!randBurstState) {
            // Rolled once per burst. The upper bound is exclusive: 3 burst shots with randomShots
            // at 3 give 3 to 5 shots.
            randShotsAmt = randomShots > 0 ? Random::Range(0, randomShots) : 0;
            randBurstState = true;
        }
        return;
    }
    // Reached when the burst is complete, the target is lost or no burst is open; the counters are
    // then ready for the next one.
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
}

void NPCAttack::LateUpdate() {
    Renderer* flash = muzzleFlash.get();
    if (!flash) return;
    // At the default rate the flash lasts 0.33 * 0.097, about 0.032 seconds.
    const bool show = Time::time < shootStartTime + kFlashShare * fireRate;
    if (flash->enabled() != show) flash->SetEnabled(show);
}

// The ray starts inside the shooter, so its own colliders can be among the hits. Takes the first
// other entry in the list's order, or null.
const RaycastHit* NPCAttack::FirstHitNotOwn() const {
    for (const RaycastHit& hit : hits) {
        const Transform* struck = hit.transform();
        if (struck && struck != &transform() && !struck->IsChildOf(transform())) return &hit;
    }
    return nullptr;
}

void NPCAttack::DamageHit(const RaycastHit& hit, const Vector3& direction) {
    GameObject& object = *hit.gameObject();
    // Dividing by the step keeps force times step constant: 20 becomes 10 at a step of 0.02 s and
    // 20 at 0.01 s.
    if (Rigidbody* body = hit.rigidbody())
        body->AddForceAtPosition(direction * (force / (Time::fixedDeltaTime * 100.0f)), hit.point);
    const int layer = object.layer;
    if (layer != kPlayerLayer && layer != kLeanLayer)
        if (WeaponEffects* effects = WeaponEffectsComponent.get())
            effects->ImpactEffects(hit.collider, hit.point, true, isMeleeAttack, hit.normal);
    // The set damage is the minimum: 10 means 10 to 20 per shot.
    damageAmt = Random::Range(damage, 2.0f * damage);
    switch (layer) {
        case kWorldLayer:
            // AppleFall is tried on its own; of the other three, only the first one present takes
            // the damage.
            WearDown<AppleFall>(object, damageAmt);
            if (!WearDown<BreakableObject>(object, damageAmt) &&
                !WearDown<ExplosiveObject>(object, damageAmt))
                WearDown<MineExplosion>(object, damageAmt);
            break;
        case kCharactersLayer:
            // The zero direction makes the death code derive the push from the attacker's
            // position.
            if (CharacterDamage* health = object.GetComponent<CharacterDamage>())
                health->ApplyDamage(damageAmt, Vector3::zero, transform().position(), &transform(), false,
                                    false, nullptr, 0.0f);
            if (LocationDamage* part = object.GetComponent<LocationDamage>())
                part->ApplyDamage(damageAmt, Vector3::zero, transform().position(), &transform(), false,
                                  false);
            break;
        case kPlayerLayer:
        case kLeanLayer:
            if (FPSPlayer* player = object.GetComponent<FPSPlayer>())
                player->ApplyDamage(damageAmt, &transform(), isMeleeAttack, nullptr);
            if (LeanColliderDamage* lean = object.GetComponent<LeanColliderDamage>())
                lean->ApplyDamage(damageAmt);
            break;
        default:
            break;
    }
}

void NPCAttack::FireOneShot() {
    AI* brain = AIComponent.get();
    if (!brain) return;
    Vector3 aim = brain->lastVisibleTargetPosition;
    // The ray leaves from the eye, while the tracer below starts at the muzzle if there is one.
    rayOrigin = transform().position() + transform().up() * brain->eyeHeight;
    // Beyond 2.5 units each axis strays by up to the inaccuracy; closer shots are exact.
    if (Vector3::Distance(rayOrigin, aim) > kTrueAimDistance)
        aim += Vector3(Random::Range(-inaccuracy, inaccuracy), Random::Range(-inaccuracy, inaccuracy),
                       Random::Range(-inaccuracy, inaccuracy));
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    // A standing player is aimed at higher, by a share of the capsule's height; crouching or lying
    // down forgoes that rise.
    if (brain->TargetIsPlayer() && walker && !walker->crouched && !walker->prone)
        aim.y += walker->capsuleHeight * AI::kPlayerEyeShare;
    targetPos = aim;
    targetDir = (aim - rayOrigin).normalized();
    if (WeaponEffects* effects = WeaponEffectsComponent.get()) {
        const Vector3 muzzle = muzzleFlashTransform ? muzzleFlashTransform->position() : rayOrigin;
        effects->BulletTracers(targetDir, muzzle, kTracerDistance, kTracerDistance, false);
    }
    Physics::RaycastAll(rayOrigin, targetDir, hits, range, brain->searchMask);
    hitObject = nullptr;
    if (const RaycastHit* hit = FirstHitNotOwn()) {
        hitObject = hit->gameObject();
        DamageHit(*hit, targetDir);
    }
    if (AudioSource* source = aSource.get(); source && firesnd) {
        const float pitch = Random::Range(fireFxRandPitch, 1.0f);
        source->SetPitch(pitch);
        // A lower pitch is played louder: at 0.86 the volume is 0.8 / 0.86, about 0.93.
        source->PlayOneShot(firesnd, kFireVolume / pitch);
    }
    ++shotsFired;
    mFlashState = true;
}
