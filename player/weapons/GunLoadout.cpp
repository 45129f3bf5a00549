/*
 * Copies the tuning of one gun record onto a live weapon. The copy is written out field by field,
 * with two exceptions near the end: the sprint recovery time and the view numbers are computed
 * from the record. What is written comes from the record and not from the weapon, so the
 * assignments do not depend on one another's order. A new tuning field reaches the weapon only
 * when it is given a line here or is picked up by the view numbers.
 */
#include "player/weapons/GunLoadout.h"

#include "player/weapons/GunData.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/viewmodel/WeaponViewNumbers.h"

// Overwrites the listed fields without looking at their old values, so nothing of a previously
// applied gun survives in them. The record is taken as it is; its ranges and cross-field rules
// were settled when the gun table was parsed.
void ApplyGunData(WeaponBehavior& weapon, const GunData& gun) {
    weapon.cycleSelect = gun.cycleSelect;
    weapon.droppable = gun.droppable;
    weapon.addsToTotalWeaps = gun.addsToTotalWeaps;
    // For guns on sale the table checks tie this to the store's magazine count: 4 magazines of 30
    // mean 120 here.
    weapon.ammo = gun.ammo;
    weapon.bulletsPerClip = gun.bulletsPerClip;
    // A value below bulletsPerClip is what makes the gun load shell by shell.
    weapon.bulletsToReload = gun.bulletsToReload;
    weapon.maxAmmo = gun.maxAmmo;
    weapon.nonReloadWeapon = gun.nonReloadWeapon;
    weapon.damage = gun.damage;
    weapon.force = gun.force;
    weapon.range = gun.range;
    weapon.fireRate = gun.fireRate;
    weapon.projectileCount = gun.projectileCount;
    weapon.projectilePoolIndex = gun.projectilePoolIndex;
    weapon.projSpawnForward = gun.projSpawnForward;
    weapon.projectileForce = gun.projectileForce;
    weapon.pullProjectileForce = gun.pullProjectileForce;
    weapon.minimumProjForce = gun.minimumProjForce;
    weapon.projRotUp = gun.projRotUp;
    weapon.projRotSide = gun.projRotSide;
    weapon.fuseTime = gun.fuseTime;
    weapon.semiAuto = gun.semiAuto;
    weapon.burstFire = gun.burstFire;
    weapon.silentShots = gun.silentShots;
    weapon.fireVol = gun.fireVol;
    // The record holds a float, so the widened value keeps float rounding: 0.1f arrives as about
    // 0.1000000015, not as the double 0.1.
    weapon.schedulingTime = static_cast<double>(gun.schedulingTime);
    weapon.readyTime = gun.readyTime;
    weapon.useTracers = gun.useTracers;
    weapon.useWeaponKick = gun.useWeaponKick;
    // Any value other than 0 here is what GunData::IsMelee takes as the mark of a melee weapon.
    weapon.meleeSwingDelay = gun.meleeSwingDelay;
    weapon.tpMeleeSwingDelay = gun.tpMeleeSwingDelay;
    weapon.offhandMeleeAttack = gun.offhandMeleeAttack;
    weapon.meleeAttackTime = gun.meleeAttackTime;
    weapon.offhandMeleeDelay = gun.offhandMeleeDelay;
    weapon.offhandMeleeRange = gun.offhandMeleeRange;
    weapon.offhandMeleeDamage = gun.offhandMeleeDamage;
    weapon.meleeIfNoAmmo = gun.meleeIfNoAmmo;
    weapon.shotSpread = gun.shotSpread;
    weapon.kickUp = gun.kickUp;
    weapon.kickSide = gun.kickSide;
    weapon.kickRoll = gun.kickRoll;
    weapon.kickBackAmtUnzoom = gun.kickBackAmtUnzoom;
    weapon.kickBackAmtZoom = gun.kickBackAmtZoom;
    weapon.useViewClimb = gun.useViewClimb;
    weapon.viewClimbUp = gun.viewClimbUp;
    weapon.viewClimbSide = gun.viewClimbSide;
    weapon.viewClimbRight = gun.viewClimbRight;
    weapon.useRecoilIncrease = gun.useRecoilIncrease;
    weapon.shotsBeforeRecoil = gun.shotsBeforeRecoil;
    weapon.viewKickIncrease = gun.viewKickIncrease;
    weapon.aimDirRecoilIncrease = gun.aimDirRecoilIncrease;
    // This is one wait, not always the whole reload: a gun loading 8 shells singly waits 7 times,
    // which FullReloadSeconds adds up for the store.
    weapon.reloadTime = gun.reloadTime;
    weapon.reloadLastTime = gun.reloadLastTime;
    weapon.fireModeSelectable = gun.fireModeSelectable;
    weapon.fireOnRelease = gun.fireOnRelease;
    weapon.maxHoldTime = gun.maxHoldTime;
    weapon.spawnShell = gun.spawnShell;
    weapon.canZoom = gun.canZoom;
    weapon.canJumpZoom = gun.canJumpZoom;
    weapon.fpZoomForTp = gun.fpZoomForTp;
    weapon.zoomFOV = gun.zoomFOV;
    weapon.zoomFOVTp = gun.zoomFOVTp;
    weapon.zoomFOVDz = gun.zoomFOVDz;
    weapon.zoomSensitivity = gun.zoomSensitivity;
    weapon.showAimingCrosshair = gun.showAimingCrosshair;
    weapon.showZoomedCrosshair = gun.showZoomedCrosshair;
    weapon.zoomIsBlock = gun.zoomIsBlock;
    weapon.hitCancelsBlock = gun.hitCancelsBlock;
    weapon.onlyBlockMelee = gun.onlyBlockMelee;
    weapon.shootFromBlock = gun.shootFromBlock;
    weapon.blockDefenseAmt = gun.blockDefenseAmt;
    weapon.blockCoverage = gun.blockCoverage;
    weapon.pullBackAmt = gun.pullBackAmt;
    weapon.verticalDZUpper = gun.verticalDZUpper;
    weapon.verticalDZLower = gun.verticalDZLower;
    weapon.horizontalDZ = gun.horizontalDZ;
    weapon.verticalWeapon = gun.verticalWeapon;
    weapon.tpUseShotgunAnims = gun.tpUseShotgunAnims;
    weapon.speedToAssist = gun.speedToAssist;
    weapon.shotOriginDist = gun.shotOriginDist;
    // Fire modes and pull-and-release.
    weapon.burstAndAuto = gun.burstAndAuto;
    weapon.burstShots = gun.burstShots;
    weapon.pullTime = gun.pullTime;
    weapon.releaseTime = gun.releaseTime;
    weapon.doCamPullAnim1 = gun.doCamPullAnim1;
    weapon.doCamPullAnim2 = gun.doCamPullAnim2;
    weapon.doCamReleaseAnim1 = gun.doCamReleaseAnim1;
    weapon.doCamReleaseAnim2 = gun.doCamReleaseAnim2;
    // The weapon spells these four with a capital C, and PistolSprintAnim below with a capital P,
    // so a search for the record's spelling misses them.
    weapon.CamPullAnim1speed = gun.camPullAnim1speed;
    weapon.CamPullAnim2speed = gun.camPullAnim2speed;
    weapon.CamReleaseAnim1speed = gun.camReleaseAnim1speed;
    weapon.CamReleaseAnim2speed = gun.camReleaseAnim2speed;
    weapon.offhandThrowReadyMod = gun.offhandThrowReadyMod;
    // Melee and roll.
    weapon.allowDownwardMelee = gun.allowDownwardMelee;
    weapon.blockRoll = gun.blockRoll;
    weapon.backstabRoll = gun.backstabRoll;
    weapon.rollSwayAmt = gun.rollSwayAmt;
    weapon.strafeRoll = gun.strafeRoll;
    // Pose, light and the view model.
    weapon.PistolSprintAnim = gun.pistolSprintAnim;
    // Derived from the sprint animation flag and not authored, so the two must be set together;
    // changing the flag alone later would leave the old recovery time.
    weapon.recoveryTimeAmt = WeaponBehavior::SprintRecoveryTime(gun.pistolSprintAnim);
    weapon.tpWeaponAnimType = gun.tpWeaponAnimType;
    weapon.useLight = gun.useLight;
    weapon.flipLightFacing = gun.flipLightFacing;
    weapon.useZoomSwitch = gun.useZoomSwitch;
    weapon.pointRange2Cam = gun.pointRange2Cam;
    weapon.pointRange1Cam = gun.pointRange1Cam;
    // Built from the whole record in one call, so pose and motion fields have no lines of their
    // own above.
    weapon.viewNumbers = ViewNumbersOf(gun);
}
