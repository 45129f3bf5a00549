#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

/// The look and handling family of a weapon: it picks the view model and the class presets of the gun table.
enum class GunClass { Pistol, Rifle, Shotgun, Sniper, Melee, Grenade };

/// The store's card and details data of one gun on sale (indices 0 to 24).
struct StoreWeapon {
    std::string name;
    int goldPrice = 0;
    int spPrice = 0;
    float baseDamage = 0, maxDamage = 0;
    float baseReloadTime = 0, maxReloadTime = 0;
    float baseZoom = 0, maxZoom = 0;
    float baseMagzineSize = 0, maxMagzineSize = 0;
    float baseNumberOfMagzine = 0, maxNumberOfMagzine = 0;
    float baseFireRate = 0, maxFireRate = 0;
    float baseRange = 0, maxRange = 0;
    float baseAccuracy = 0, maxAccuracy = 0;
    float baseSpread = 0, maxSpread = 0;
    float baseKickUp = 0, baseKickSide = 0, baseClimbSide = 0;
    bool baseViewClimbOff = false;
    /// Ownership and equipping live in the player's store; the asset's own flags stay false.
    bool purchased = false, equipped = false;
    bool isComingSoon = true;
    int prefsIndex = 0;
    std::string category = "Default";
    int offerIndex = -1;
    std::string desc;
    std::string code;
    Color classColor = Color(1, 1, 1, 1);
    /// "essential", "common", "rare" or "extraordinary".
    std::string rarity;
    float perkPoints = 0;
    int adCount = 0;
};

/// One weapon of the rig as authored in data/guns.json: every tuning number of its weapon behaviour
/// (defaults are the behaviour's own where the file says nothing) and, for guns on sale, its store asset.
struct GunData {
    /// The value "selectedWeaponIndex" holds for it (0..24 guns, 26 and 27 the always-on-target pair, the
    /// melee weapons and the grenade after them); its rig slot is index + 1.
    int index = -1;
    GunClass gunClass = GunClass::Rifle;
    std::string name;
    bool hasStore = false;
    StoreWeapon store;

    // Inventory flags.
    bool cycleSelect = true, droppable = true, addsToTotalWeaps = true;
    // Ammunition.
    int ammo = 0, bulletsPerClip = 30, bulletsToReload = 50, maxAmmo = 999;
    bool doReload = true, nonReloadWeapon = false;
    // Shot.
    int damage = 10, force = 200;
    float range = 100, fireRate = 0;
    int projectileCount = 1, projectilePoolIndex = 0;
    float projSpawnForward = 0.5f, projectileForce = 0;
    bool pullProjectileForce = false;
    float minimumProjForce = 1.5f, projRotUp = 0, projRotSide = 0, fuseTime = 2;
    bool semiAuto = false, burstFire = false, silentShots = false;
    float fireVol = 0.9f, schedulingTime = 0.1f, readyTime = 0.6f, shotOriginDist = 0.5f;
    bool useTracers = true, useWeaponKick = true;
    // Melee.
    float meleeSwingDelay = 0, tpMeleeSwingDelay = 1;
    bool offhandMeleeAttack = false;
    float meleeAttackTime = 0.3f, offhandMeleeDelay = 0.15f, offhandMeleeRange = 1.5f,
          offhandMeleeDamage = 100;
    bool allowDownwardMelee = true, meleeIfNoAmmo = false;
    // Spread, kick and climb.
    float shotSpread = 0.02f, kickUp = 0.5f, kickSide = 0.3f, kickRoll = 0.5f;
    float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f;
    bool useViewClimb = true;
    float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f, aimDirRecoilIncrease = 2;
    // Reload.
    float reloadTime = 1.75f, reloadLastTime = 1.2f;
    // Fire modes and pull-and-release.
    bool fireModeSelectable = false, burstAndAuto = false;
    int burstShots = 3;
    bool fireOnRelease = false;
    float pullTime = 0.5f, releaseTime = 0.5f, maxHoldTime = 3;
    bool doCamPullAnim1 = false, doCamPullAnim2 = false, doCamReleaseAnim1 = false, doCamReleaseAnim2 = false;
    float camPullAnim1speed = 1, camPullAnim2speed = 1, camReleaseAnim1speed = 1, camReleaseAnim2speed = 1;
    float offhandThrowReadyMod = 0.4f;
    // Shells.
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    Vector3 shellScale = Vector3(1, 1, 1);
    float shellEjectDelay = 0, shellForce = 0.2f, shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;
    // Zoom and blocking.
    bool canZoom = true, canJumpZoom = false, fpZoomForTp = false;
    float zoomFOV = 55, zoomFOVTp = 0, zoomFOVDz = 53, zoomSensitivity = 0.3f;
    bool showAimingCrosshair = true, showZoomedCrosshair = false;
    bool zoomIsBlock = false, hitCancelsBlock = true, onlyBlockMelee = false, shootFromBlock = false;
    float blockDefenseAmt = 0.5f, blockCoverage = 0.45f, blockRoll = 30, backstabRoll = 30;
    // View model pose and motion.
    float pullBackAmt = 0;
    float verticalDZUpper = 31, verticalDZLower = 12, horizontalDZ = 48;
    Vector3 unzoomPosition = Vector3(-0.02f, 0.0127f, 0), zoomPosition = Vector3(-0.07f, 0.032f, 0);
    Vector3 backstabPosition = Vector3(-0.07f, 0.032f, 0), sprintPosition = Vector3(0.075f, 0.0075f, 0);
    float crouchWalkYPosition = -0.01f, crouchYPosition = -0.005f, crouchXPosition = -0.005f;
    float walkYPosition = -0.008f;
    Vector3 walkBobAngles = Vector3(1, 1, 1), walkBobPosition = Vector3(1, 1, 1);
    Vector3 sprintBobAngles = Vector3(1, 1, 1), sprintBobPosition = Vector3(1, 1, 1);
    Vector3 zoomBobAngles = Vector3(1, 1, 1), zoomBobPosition = Vector3(1, 1, 1);
    Vector3 crouchBobAngles = Vector3(1, 1, 1), crouchBobPosition = Vector3(1, 1, 1);
    Vector3 proneBobAngles = Vector3(1, 1, 1), proneBobPosition = Vector3(1, 1, 1);
    float swayAmountUnzoomed = 1, swayAmountZoomed = 1, idleSwayAmt = 1, swimIdleSwayAmt = 1,
          zoomIdleSwayAmt = 1;
    bool verticalWeapon = false;
    float strafeSideUnzoom = 0.5f, strafeSideZoom = 0.2f, strafeSideSprint = 0.2f;
    float rollSwayAmt = 30, strafeRoll = 0.5f;
    bool pistolSprintAnim = false;
    // Third-person animation.
    int tpWeaponAnimType = 0;
    bool tpUseShotgunAnims = false, tpOffhandMeleeIsBash = false;
    float tpSwingTimeL = 0.14f, tpSwingTimeR = 0.25f;
    // Light and aim assist.
    bool useLight = false, flipLightFacing = false, useZoomSwitch = false;
    float pointRange2Cam = 8, pointRange1Cam = 0.2f, speedToAssist = 5;
    /// The gun's index in the store's reward numbering (-1 for weapons not on sale).
    int prefIndex = -1;

    /// A melee weapon: its swing lands after a delay instead of firing.
    bool IsMelee() const { return meleeSwingDelay != 0; }
    /// Loads shell by shell rather than a whole clip at a time.
    bool ReloadsShellByShell() const { return bulletsToReload < bulletsPerClip; }
    /// Seconds to fill an empty clip: one wait for a whole clip, or one wait per shell step after the
    /// first (which loads at once). The store's reload bar shows this.
    float FullReloadSeconds() const;
};
