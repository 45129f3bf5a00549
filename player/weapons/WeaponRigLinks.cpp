/*
 * Gives a weapon the callbacks through which it reaches the rest of the game: hit routing, the aim
 * test, rig readings, recoil, projectile arming and pooled spawning. The weapon holds them as
 * functions, so the player, its look component and the pool are looked up when a callback runs,
 * not when it is linked.
 */
#include "player/weapons/WeaponRigLinks.h"

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/ProjectileLaunch.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/hits/HitRouting.h"

AimTarget HitBoxAimTarget(const Collider& collider) {
    const auto* box = collider.gameObject().GetComponent<CombatAI::HitBox>();
    if (!box) return DefaultAimTarget(collider);
    AimTarget target;
    // The comparison is strict: a part with a multiplier of exactly 1 is body.
    target.part = box->damageMultiplyer > 1.0f ? AimPart::Head : AimPart::Body;
    const CombatAI::HealthScript* health = box->myScript.get();
    target.alive = health && health->health > 0.0f;
    target.teamID = box->teamID;
    return target;
}

void LinkWeaponToRig(WeaponBehavior& weapon, FPSPlayer& player) {
    HitRouting::RouteHitsOf(weapon);
    weapon.aimTargetOf = HitBoxAimTarget;
    // The callbacks outlive this call, so they capture a Ref and test it each time instead of
    // holding on to the parameter.
    Ref<FPSPlayer> owner = &player;
    weapon.readRig = [owner](WeaponBehavior::RigReadings& rig) {
        if (owner) WeaponBehavior::ReadRigOf(*owner, rig);
    };
    weapon.addLookRecoil = [owner](float x, float y) {
        if (!owner) return;
        if (SmoothMouseLook* look = owner->MouseLookComponent.get()) {
            look->recoilX += x;
            look->recoilY += y;
        }
    };
    weapon.armProjectile = [](GameObject& projectile, const WeaponBehavior::ProjectileLaunch& launch) {
        ArmProjectile(projectile, {launch.fireHoldMult, launch.poolIndex, launch.visibleDelay, launch.fuse});
    };
    weapon.spawnPooledObject = [](int index, const Vector3& position, const Quaternion& rotation) {
        OrvikObjectPool* pool = OrvikObjectPool::instance.get();
        // With no pool present the weapon gets an empty Ref, so its code has to cope with a spawn
        // that yields nothing.
        return Ref<GameObject>(pool ? pool->SpawnPooledObj(index, position, rotation) : nullptr);
    };
}
