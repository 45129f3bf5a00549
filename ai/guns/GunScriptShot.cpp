// One shot of a soldier's gun (its pellets, flash, sound and move) and one grenade throw.
#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/guns/AIShotPool.h"
#include "ai/guns/BulletScript.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/GunScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace CombatAI {

namespace {
constexpr int kMuzzleChild = 1;
}  // namespace

// Fires all pellets of one round. Shot has already taken the round off the count, so one refused
// here, for want of a target or during parkour, is spent all the same.
void GunScript::FireOneShot() {
    Transform* target = targetTransform.get();
    const BaseScript* agent = myAIBaseScript.get();
    if (!target || !bulletSpawn || (agent && agent->inParkour)) return;
    const Transform& spawn = *bulletSpawn;
    const Vector3 toTarget = target->position() - spawn.position();
    // Beyond the firing angle the gun fires where it points; within it, straight at the target.
    const bool onTarget = Vector3::Angle(spawn.forward(), toTarget) < maxFiringAngle;
    // The direction is measured from bulletSpawn, although the pellets start at the muzzle found
    // below.
    const Quaternion aim = onTarget ? Quaternion::LookRotation(toTarget) : spawn.rotation();
    Transform* model = GetCurrentGun();
    Transform* muzzle = model && model->childCount() > kMuzzleChild ? model->GetChild(kMuzzleChild) : nullptr;
    // Falls back to the stored flash position, then to bulletSpawn, so there is always a point to
    // fire from.
    if (!muzzle) muzzle = muzzleFlashSpawn ? muzzleFlashSpawn.get() : bulletSpawn.get();
    const Vector3 from = muzzle->position();
    HealthScript* health = GetComponent<HealthScript>();
    AIShotPool& pool = AIShotPool::Get();
    for (int pellet = 0; pellet < pelletsPerShot; ++pellet) {
        // Each pellet draws its own pitch and yaw. Multiplying on the right turns it about the
        // aim's own axes: an inaccuracy of 1 allows up to one degree either way on each.
        fireRotation = aim * Quaternion::Euler(Random::Range(-inaccuracy, inaccuracy),
                                               Random::Range(-inaccuracy, inaccuracy), 0.0f);
        GameObject* shot = pool.Spawn(bulletObject, from, fireRotation);
        BulletScript* bullet = shot ? shot->GetComponent<BulletScript>() : nullptr;
        if (!bullet) continue;
        bullet->shooter.CopyFrom(health);
        // Pool copies are used again, so a target left from an earlier shot is cleared before a
        // rocket sets its own.
        bullet->target = nullptr;
        if (isRocketLauncher) {
            bullet->SetAsHoming(targetTransform);
            bullet->SetDistToDetonate(bullet->minDistToDetonate);
        }
        // Comes last, once the shooter and any homing target are in place.
        bullet->Launch(ShotDamage(bullet->templateDamage));
    }
    if (!muzzleFlash.empty()) pool.Spawn(muzzleFlash, from, muzzle->rotation());
    if (AudioSource* source = audioSource.get(); source && bulletSound)
        source->PlayOneShot(bulletSound, bulletSoundVolume);
    if (AnimationScript* body = animationScript.get(); body && GunHooks::playFiringAnimation)
        GunHooks::playFiringAnimation(*body);
}

// Throws only when every condition holds; a refused try changes nothing and starts no cool-down.
void GunScript::FireOneGrenade() {
    if (BlockedByLanding() || !canThrowGrenade) return;
    Transform* target = targetTransform.get();
    BaseScript* agent = myAIBaseScript.get();
    if (!target || !agent || !bulletSpawn || secondaryFireObject.empty()) return;
    const Vector3 toTarget = target->position() - bulletSpawn->position();
    if (Vector3::Angle(bulletSpawn->forward(), toTarget) >= maxSecondaryFireAngle) return;
    const float distance = toTarget.magnitude();
    // Both limits are exclusive and compared with the plain distance, unlike the gun's own squared
    // limits: 10 and 50 allow a target at 30 but not one at exactly 10.
    if (distance <= minDistForSecondaryFire || distance >= maxDistForSecondaryFire || timer >= 0.0f) return;
    canFireGrenadeAgain = false;
    // Blocks further throws until the timer below calls GrenadeCooledDown, by default after four
    // seconds.
    canThrowGrenade = false;
    Invoke("GrenadeCooledDown", minTimeBetweenSecondaryFire);
    // Passes the target's position at this moment, not its transform.
    agent->ThrowGrenade(secondaryFireObject, target->position(), grenadeSpawn);
}

}  // namespace CombatAI
