#pragma once
#include <functional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Routine.h"

class Animator;
class Light;
class ParticleSystem;
class Renderer;
class AudioSource;
class CapsuleCollider;
class Collider;
class Rigidbody;
class Text;
class Transform;
class FPSPlayer;
class SmoothMouseLook;
namespace CombatAI {
class HealthScript;
}

/// One weapon of the player's rig (gun, sniper rifle, shotgun, bow, grenade, melee weapon): its tuning,
/// the fire request with its rate limit and audio-clock cadence, the shot routine (hitscan pellets, melee
/// sweeps, pooled projectiles), spray, kick and view climb, reloading and the ammunition counters.
class WeaponBehavior : public Behaviour {
public:
    /// The weapon enabled last.
    static Ref<WeaponBehavior> instance;
    /// The auto-shoot setting of the fire buttons.
    static bool isAutoFire;
    /// Shots and swings since the level began.
    static int bulletCount;

    /// What the weapon reads of rig parts that do not publish it themselves: buttons, stance and the
    /// carried object. `readRig` (when set) refreshes it before each use; tests write it directly.
    struct RigReadings {
        bool fireHold = false;
        bool crouched = false;
        bool prone = false;
        bool sprintActive = false;
        /// The motor lets this weapon reload while sprinting.
        bool sprintReload = false;
        bool holdingObject = false;
        bool canBackstab = false;
        float playerHeightMod = 0.0f;
    };
    /// Everything a projectile launch decided, for the pool's arrow and grenade set-up.
    struct ProjectileLaunch {
        int poolIndex = 0;
        Vector3 position;
        Quaternion rotation;
        Vector3 direction;
        float impulse = 0.0f;
        float fireHoldMult = 0.0f;
        float visibleDelay = 0.0f;
        float fuse = 0.0f;
    };

    // Seams to the parts built beside the weapon; each is optional and skipped when empty.
    RigReadings rig;
    std::function<void(RigReadings&)> readRig;
    /// Hands out pooled object `poolIndex` at a pose (the object pool's SpawnPooledObj).
    std::function<Ref<GameObject>(int, const Vector3&, const Quaternion&)> spawnPooledObject;
    /// Arms a launched projectile (arrow damage and visibility, grenade fuse).
    std::function<void(GameObject&, const ProjectileLaunch&)> armProjectile;
    /// What a hit does (hit, direction, second cast through water).
    std::function<void(const RaycastHit&, const Vector3&, bool)> hitObject;
    /// Muzzle flash, shell and tracer effects of a shot.
    std::function<void()> muzzleFlash;
    std::function<void()> spawnShellEffect;
    std::function<void(const Vector3&)> emitTracers;
    /// Adds to the look's recoil (x sideways, y up, degrees).
    std::function<void(float, float)> addLookRecoil;
    /// The cover mode's player: true marks him reloading (circle shown, panel hidden), false clears it.
    std::function<void(bool)> coverReloadState;

    /// The last projectile launch.
    ProjectileLaunch lastLaunch;

    // Rig and models.
    Ref<Animator> PlayerModelAnim;
    Ref<Animator> tpPistolAnim;
    Ref<Animator> tpShotgunAnim;
    Ref<Animator> tpBowAnim;
    Ref<Animator> weaponAnimator;
    Ref<Animator> cameraAnimator;
    Ref<FPSPlayer> fpsPlayer;
    Ref<Transform> mainCamTransform;
    Ref<Transform> playerTransform;
    Ref<CapsuleCollider> capsule;
    /// The camera's look component (Assault, for aim assist).
    Ref<SmoothMouseLook> player;

    // Inventory.
    bool haveWeapon = false;
    bool cycleSelect = true;
    bool droppable = true;
    bool addsToTotalWeaps = true;
    int weaponNumber = 0;
    /// Store reward numbering of this weapon.
    int PrefIndex = 0;
    Ref<GameObject> weaponDropObj;

    // Ammunition.
    int ammo = 0;
    int bulletsLeft = 0;
    int bulletsPerClip = 30;
    int bulletsToReload = 50;
    int maxAmmo = 999;
    /// Uses clips; without, every shot takes from `ammo`.
    bool doReload = true;
    bool nonReloadWeapon = false;

    // Damage and reach.
    int damage = 10;
    int baseDamage = 10;
    float damageAmt = 0.0f;
    int force = 200;
    float range = 100.0f;
    float rangeAmt = 0.0f;
    int hitCount = 0;
    /// Layers shots hit; the same without layer 18, for the cast under water.
    int bulletMask = ~((1 << 2) | (1 << 11) | (1 << 12) | (1 << 20));
    int liquidMask = 0;

    // Rate and modes.
    float fireRate = 0.0f;
    int projectileCount = 1;
    bool semiAuto = false;
    bool semiState = false;
    bool fireModeSelectable = false;
    bool burstFire = false;
    bool burstState = false;
    int burstShotsFired = 0;
    bool silentShots = false;
    bool initialSilentShots = false;
    bool unarmed = false;

    // Projectiles.
    int projectilePoolIndex = 0;
    float projSpawnForward = 0.5f;
    Ref<GameObject> projectile;
    Ref<Rigidbody> projBody;
    float projectileForce = 0.0f;
    bool pullProjectileForce = false;
    float minimumProjForce = 1.5f;
    float projectileForceAmt = 0.0f;
    float projRotUp = 0.0f;
    float projRotSide = 0.0f;

    // Pull and release (held throws and bows).
    bool fireOnRelease = false;
    bool doReleaseFire = false;
    float fireHoldTimer = 0.0f;
    float maxHoldTime = 2.0f;
    float fireHoldMult = 0.0f;
    float fuseTime = 2.0f;
    float pullBackAmt = 0.0f;

    // Melee.
    bool swingSide = false;
    float meleeSwingDelay = 0.0f;
    float tpMeleeSwingDelay = 1.0f;
    bool offhandMeleeAttack = false;
    float meleeAttackTime = 0.3f;
    float offhandMeleeDelay = 0.15f;
    float offhandMeleeRange = 1.5f;
    float offhandMeleeDamage = 100.0f;
    bool meleeActive = false;
    bool meleeIfNoAmmo = false;

    // Readiness.
    bool canShoot = true;
    bool shooting = false;
    float shootStartTime = -16.0f;
    float recoveryTime = 0.0f;
    float readyTime = 0.6f;
    float readyTimeAmt = 0.0f;
    float recoveryTimeAmt = 0.4f;
    float startTime = 0.0f;
    bool PistolSprintAnim = false;

    // Aim.
    Vector3 origin;
    Vector3 direction;
    Vector3 weaponLookDirection = Vector3::forward;
    Vector3 lookDirection;
    bool IsHit = false;
    bool IsHeadShot = false;
    Ref<Collider> hitbox;
    Ref<Transform> raycastedObject;
    int aimAssistMask = 0;
    float speedToAssist = 0.0f;
    Ref<GameObject> lastEnemy;
    Ref<CombatAI::HealthScript> healthScript;

    // Sound and the audio clock.
    /// The weapon holder's sources: [0] fire, [1] other sounds, [2] the second fire source.
    Ref<AudioSource> firefx;
    Ref<AudioSource> otherfx;
    AudioClipRef fireSnd;
    AudioClipRef meleeSnd;
    float fireVol = 0.9f;
    double nextFireTime = 0.0;
    double schedulingTime = 0.1;
    double lastFireTime = 0.0;
    double firingPauseMinimumTime = 0.05;
    Ref<AudioSource> autoFireAsource1;
    Ref<AudioSource> autoFireAsource2;
    bool curAutofireAsource = false;
    float firePitch = 1.0f;
    double time = 0.0;
    double oldTime = 0.0;
    /// The schedule runs on game time.
    bool audioDisabled = false;
    /// Game time the per-frame code last sampled the audio clock.
    float oldTimeSampledAt = -16.0f;

    // Effects.
    Ref<GameObject> muzzleFlashEffect;
    bool spawnShell = false;
    bool useTracers = false;
    bool useWeaponKick = true;
    bool tpUseShotgunAnims = false;
    bool showEffects = true;
    float muzzleFlashReduction = 6.5f;

    /// Sniper shots with this weapon in this scene.
    int currentBulletNumber = 0;

    // Muzzle effects of each shot (WeaponBehaviorMuzzle.cpp): flash, light, smoke, barrel smoke, tracers.
    Ref<Transform> muzzleFlashTransform;
    /// The flash tint; its alpha fades each frame.
    Color muzzleFlashColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    /// The flash tint under water (the inventory's water colour).
    Color waterMuzzleFlashColor = Color(0.6f, 0.8f, 1.0f, 1.0f);
    Ref<GameObject> muzzleLightObj;
    /// Seconds the muzzle light stays at full strength, then the intensity lost per second.
    float muzzleLightDelay = 0.1f;
    float muzzleLightReduction = 100.0f;
    Ref<Renderer> FPmuzzleRenderer;
    Ref<Renderer> TPmuzzleRenderer;
    /// The flash renderer of the current view.
    Ref<Renderer> muzzleRendererComponent;
    Ref<Light> muzzleLightComponent;
    /// Where smoke and tracers leave the weapon in third-person view.
    Ref<Transform> thirdPersonSmokePos;
    /// The third-person muzzle is showing (effects wait for it).
    bool muzzActive = true;
    bool useBarrelSmoke = true;
    /// Shots of a burst before the barrel smokes.
    int barrelSmokeShots = 5;
    float smokeForward = 0.15f;
    Ref<ParticleSystem> barrelSmokeParticles;
    Vector3 barrelSmokeOffset;
    float barrelSmokeDuration = 0.35f;
    bool barrelSmokeActive = false;
    bool useMuzzleSmoke = true;
    Ref<ParticleSystem> muzzleSmokeParticles;
    Vector3 muzzleSmokeOffset;
    Color muzzleSmokeColor = Color::white;
    float muzzleSmokeAlpha = 0.25f;
    Vector3 tracerOffset;
    float tracerDist = 1.0f;
    float tracerSwimDist = 1.0f;
    float tracerDistTp = 1.0f;
    Vector3 tracerOrigin;
    /// The template of the optional flash object cloned at the muzzle on each shot; empty for none.
    std::string muzzleFlashEffectTemplate;
    /// "MuzzFlash": light, smoke, barrel smoke, flash tint and flash object of one shot.
    void MuzzFlash();
    /// One tracer of a pellet along `tracerDirection`, from the muzzle of the current view.
    void EmitTracers(const Vector3& tracerDirection);
    /// Each frame while armed and alive: the flash fades, the light dims, the barrel smoke goes on.
    void UpdateMuzzleEffects();
    /// Points the weapon's muzzle-flash and tracer calls at the routines above.
    void LinkMuzzleEffects();
    /// When the light came on, and the barrel smoke's timeline (start, and a wait for the muzzle).
    float muzzleLightStart = -16.0f;
    float barrelSmokeStart = -16.0f;
    bool barrelSmokeWaiting = false;

    // Recoil and spread.
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;
    float reloadTime = 1.75f;
    float reloadStartTime = -16.0f;
    bool sprintReloadState = false;
    float reloadEndTime = -16.0f;
    float reloadLastTime = 1.2f;
    float reloadLastStartTime = -16.0f;
    bool lastReload = false;
    bool cantFireState = false;
    bool waterFireState = false;
    int bulletsJustFired = 0;
    float shotSpread = 0.0f;
    float shotSpreadAmt = 0.0f;
    Quaternion kickRotation;
    float kickUp = 0.0f;
    float kickSide = 0.0f;
    float kickRoll = 0.0f;
    float kickUpAmt = 0.0f;
    float kickSideAmt = 0.0f;
    float kickRollAmt = 0.0f;
    float kickBackAmtUnzoom = -0.025f;
    float kickBackAmtZoom = -0.0175f;
    bool useViewClimb = false;
    float viewClimbUp = 1.0f;
    float viewClimbSide = 1.0f;
    float viewClimbRight = 0.75f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float viewKickIncrease = 1.75f;
    float aimDirRecoilIncrease = 2.0f;
    float randZkick = 0.0f;
    /// The look recoil the last kick added (x sideways, y up).
    float lastRecoilX = 0.0f;
    float lastRecoilY = 0.0f;
    AudioClipRef reloadSnd;
    AudioClipRef reloadLastSnd;
    AudioClipRef noammoSnd;
    /// The HUD's ammunition label and its shadow.
    Ref<Text> AmmoText1;
    Ref<Text> AmmoText2;

    // Read by the view model, crosshair, zoom and guard.
    bool showAimingCrosshair = true;
    bool showZoomedCrosshair = false;
    float verticalDZUpper = 31.0f;
    float verticalDZLower = 12.0f;
    float horizontalDZ = 48.0f;
    bool canZoom = true;
    bool canJumpZoom = false;
    /// The zoom button raises this weapon as a guard instead of aiming it.
    bool zoomIsBlock = false;
    bool hitCancelsBlock = false;
    float blockDefenseAmt = 0.0f;
    float blockCoverage = 0.5f;
    bool onlyBlockMelee = false;
    bool shootFromBlock = false;
    /// Sound of a blocked hit.
    AudioClipRef blockSound;
    float zoomFOV = 40.0f;
    float zoomFOVTp = 0.0f;
    float zoomFOVDz = 53.0f;
    float zoomSensitivity = 0.3f;
    bool fpZoomForTp = false;
    bool dropWillDupe = false;
    bool verticalWeapon = false;

    /// One fire request; refused requests change nothing.
    void Fire();
    /// Schedules the fire sound at `playTime` on the audio clock, on the two fire sources in turn.
    void PlayerAltAutoFireSources(double playTime);
    /// The spray direction of one pellet in world space (not normalised).
    Vector3 SprayDirection();
    /// The view kick and camera climb of one shot.
    void WeaponKick();
    /// Starts a reload when one is allowed; whether it did.
    bool CheckForReload();
    /// Starts the reload routine under its name.
    void StartReload();
    /// Ends a running reload (sprint, fire on a shell weapon, hidden weapon).
    void CancelReload();
    /// Drawing the weapon: ready time, base damage, the pause that restarts the schedule.
    void InitializeWeapon();
    /// The level HUD counter and fire buttons, a moment after the weapon is drawn.
    void DelayedBullets();
    /// The level HUD's bullet counter.
    void UpdateLevelBullets() const;
    /// A whole-clip weapon reloads all at once.
    bool WholeClip() const { return bulletsToReload == bulletsPerClip; }
    /// The view is behind the player.
    bool ThirdPerson() const;
    bool Reloading() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

private:
    void BeginShot();
    void FireGunShot();
    void ShakeForAssault();
    void CastPellets(bool offhand);
    Routine FireOneShot();
    Routine Reload();
    bool FireGatesOpen();
    bool ClockAllows();
    void PlayShotSound(bool fromAudioClock);
    void RaiseSniperReactions();
    void StartShotEffects();
    void TakeBullet();
    void CastPellet();
    void CastGunPellet(const Vector3& eye, float eyeToCamera);
    void CastMelee();
    void LaunchProjectile(float eyeToCamera);
    void SendHit(const RaycastHit& hit, const Vector3& hitDirection);
    void SwingAnimations();
    bool ReloadRefused() const;
    void FillClip();
    void LoadShell();
    void UpdateReloadCancel();
    void UpdateAutomaticReload();
    void UpdateEmptyClick();
    void UpdateAmmoLabels();
    void RefreshRig();
    void FindRig();
    void Trigger(const Ref<Animator>& animator, const char* trigger) const;

    bool lastClockWasAudio = false;
    bool clockChosen = false;
    int shownClip = -1;
    int shownReserve = -1;
    std::string labelText;
};
