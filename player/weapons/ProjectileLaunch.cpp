/*
 * Turns one shot into a moving projectile: LaunchProjectile works out the hidden time, fuse and
 * impulse from the gun and the shot, arms the arrow or grenade component, then pushes the body.
 * The hold fraction feeds the impulse, the fuse and the arrow's damage and speed factor. A
 * projectile without a body is still armed, and the impulse is returned all the same.
 */
#include "player/weapons/ProjectileLaunch.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/GrenadeObject.h"
#include "player/weapons/GunData.h"

namespace {
constexpr float kFuseMargin = 0.2f;
// A projectile launched from inside the lens stays hidden until it is clear of it.
constexpr float kHiddenLaunch = 0.2f;
}  // namespace

// With a force of 30 and a minimum of 5, a hold of 0 gives 5, 0.5 gives 20 and 1 gives 35. Without
// the pull option the hold and the minimum are ignored.
float ProjectileImpulse(bool pullProjectileForce, float projectileForce, float minimumProjForce,
                        float holdFraction) {
    return pullProjectileForce ? projectileForce * holdFraction + minimumProjForce : projectileForce;
}

float ProjectileImpulse(const GunData& gun, float holdFraction) {
    return ProjectileImpulse(gun.pullProjectileForce, gun.projectileForce, gun.minimumProjForce,
                             holdFraction);
}

// Holding uses up the fuse: with a fuseTime of 4, a hold of 0 leaves 4.2, 0.5 leaves 2.2 and 1
// leaves just the margin. The fraction is not clamped here.
float GrenadeFuse(float fuseTime, float holdFraction) {
    return fuseTime * (1 - holdFraction) + kFuseMargin;
}

float HiddenLaunchTime(bool nearClipBelowTenth, bool thirdPerson, bool deadZoneAiming) {
    // Dead-zone aiming overrides both reasons to hide the projectile.
    return (nearClipBelowTenth || thirdPerson) && !deadZoneAiming ? kHiddenLaunch : 0.0f;
}

void PushProjectile(Rigidbody& body, const Vector3& direction, float impulse, float projRotUp,
                    float projRotSide) {
    // An impulse adds to the motion a body already has, so what a reused one kept from its last
    // flight is cleared first.
    body.SetVelocity(Vector3::zero);
    body.SetAngularVelocity(Vector3::zero);
    body.AddForce(direction * impulse, ForceMode::Impulse);
    // Either value above zero turns the spin on, and an axis left at 0 draws from 0 to 0 and adds
    // nothing. A value of 2 draws between 2 and 3.
    if (projRotUp > 0 || projRotSide > 0) {
        body.SetMaxAngularVelocity(10);
        body.AddRelativeTorque(Vector3::up * Random::Range(projRotSide, 1.5f * projRotSide),
                               ForceMode::Impulse);
        body.AddRelativeTorque(Vector3::right * Random::Range(projRotUp, 1.5f * projRotUp),
                               ForceMode::Impulse);
    }
}

void ArmProjectile(GameObject& projectile, const ProjectileArming& arming) {
    if (ArrowObject* arrow = projectile.GetComponent<ArrowObject>()) {
        arrow->InitializeProjectile();
        // Worked out afresh from damageAdd, so the bonus does not build up when an arrow is
        // reused.
        arrow->damageAddAmt = arrow->damageAdd * arming.holdFraction;
        arrow->velFactor = arming.holdFraction;
        arrow->objectPoolIndex = arming.poolIndex;
        arrow->visibleDelay = arming.visibleDelay;
    }
    if (GrenadeObject* grenade = projectile.GetComponent<GrenadeObject>()) grenade->fuseTimeAmt = arming.fuse;
}

float LaunchProjectile(GameObject& projectile, const GunData& gun, const ProjectileShot& shot) {
    ProjectileArming arming;
    arming.holdFraction = shot.holdFraction;
    arming.poolIndex = gun.projectilePoolIndex;
    arming.visibleDelay = HiddenLaunchTime(shot.nearClipBelowTenth, shot.thirdPerson, shot.deadZoneAiming);
    arming.fuse = GrenadeFuse(gun.fuseTime, shot.holdFraction);
    ArmProjectile(projectile, arming);
    const float impulse = ProjectileImpulse(gun, shot.holdFraction);
    if (Rigidbody* body = projectile.GetComponent<Rigidbody>())
        PushProjectile(*body, shot.thirdPerson ? shot.cameraForward : shot.direction, impulse, gun.projRotUp,
                       gun.projRotSide);
    return impulse;
}
