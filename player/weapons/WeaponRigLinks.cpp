#include "player/weapons/WeaponRigLinks.h"

#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/camera/SmoothMouseLook.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/ProjectileLaunch.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/hits/HitRouting.h"

void LinkWeaponToRig(WeaponBehavior& weapon, FPSPlayer& player) {
    HitRouting::RouteHitsOf(weapon);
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
        return Ref<GameObject>(pool ? pool->SpawnPooledObj(index, position, rotation) : nullptr);
    };
}
