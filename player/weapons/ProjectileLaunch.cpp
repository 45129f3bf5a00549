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

float ProjectileImpulse(const GunData& gun, float holdFraction) {
    return gun.pullProjectileForce ? gun.projectileForce * holdFraction + gun.minimumProjForce
                                   : gun.projectileForce;
}

void ArmProjectile(GameObject& projectile, const ProjectileArming& arming) {
    if (ArrowObject* arrow = projectile.GetComponent<ArrowObject>()) {
        arrow->InitializeProjectile();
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
    arming.visibleDelay =
        (shot.nearClipBelowTenth || shot.thirdPerson) && !shot.deadZoneAiming ? kHiddenLaunch : 0.0f;
    arming.fuse = gun.fuseTime * (1 - shot.holdFraction) + kFuseMargin;
    ArmProjectile(projectile, arming);
    const float impulse = ProjectileImpulse(gun, shot.holdFraction);
    if (Rigidbody* body = projectile.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
        body->AddForce((shot.thirdPerson ? shot.cameraForward : shot.direction) * impulse,
                       ForceMode::Impulse);
        if (gun.projRotUp > 0 || gun.projRotSide > 0) {
            body->SetMaxAngularVelocity(10);
            body->AddRelativeTorque(Vector3::up * Random::Range(gun.projRotSide, 1.5f * gun.projRotSide),
                                    ForceMode::Impulse);
            body->AddRelativeTorque(Vector3::right * Random::Range(gun.projRotUp, 1.5f * gun.projRotUp),
                                    ForceMode::Impulse);
        }
    }
    return impulse;
}
