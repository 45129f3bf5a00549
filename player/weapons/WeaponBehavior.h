#pragma once
#include <cstdint>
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
#include "player/weapons/WeaponBehaviorAim.h"
#include "player/weapons/viewmodel/WeaponViewNumbers.h"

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
        // Buttons of this frame (presses went down this frame).
        bool firePress = false;
        bool reloadPress = false;
        bool meleePress = false;
        bool fireModePress = false;
        bool padUpPress = false;
        bool flashlightPress = false;
        bool zoomPress = false;
        bool grenadeHold = false;
        bool zoomed = false;
        // The motor's state and walk input.
        bool moving = false;
        bool jumping = false;
        bool grounded = true;
        float fallingDistance = 0.0f;
        bool forwardSprintOnly = true;
        bool cancelSprint = false;
        bool hideWeapon = false;
        /// The gun is lowered for a climb.
        bool climbLowered = false;
        bool proneRisen = false;
        float midPos = 0.89f;
        float standingCamHeight = 0.89f;
        float inputX = 0.0f;
        float inputY = 0.0f;
        /// The look's pitch (degrees, up positive) and whether the camera orbits the player.
        float lookPitch = 0.0f;
        bool cameraRotating = false;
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
    /// Reads the rig's buttons, motor, zoom and look into `rig` (what `readRig` does for the rig's weapons).
    static void ReadRigOf(const FPSPlayer& player, RigReadings& rig);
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
    /// Tells an enemy hit box (and a head) from other colliders under the aim ray; empty reads the scene's
    /// tags and names (`DefaultAimTarget`).
    std::function<AimTarget(const Collider&)> aimTargetOf;
    /// The stored gun in hand; empty reads "selectedWeaponIndex" from the store.
    std::function<int()> selectedGunIndex;
    /// Fades the muzzle flash each frame while the weapon is armed and the player alive.
    std::function<void()> fadeMuzzleFlash;
    /// The camera-and-weapon animation's current z angle (degrees), which tilts the weapon's roll.
    std::function<float()> weaponAnimAngleZ;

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
    float maxHoldTime = 3.0f;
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
    /// The wait after a sprint before the weapon fires: shorter for a pistol's own sprint pose.
    static constexpr float SprintRecoveryTime(bool pistolSprintAnim) {
        return pistolSprintAnim ? 0.2f : 0.4f;
    }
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
    bool spawnShell = false;
    bool useTracers = false;
    bool useWeaponKick = true;
    bool tpUseShotgunAnims = false;
    bool showEffects = true;
    float muzzleFlashReduction = 6.5f;

    /// Sniper shots with this weapon in this scene.
    int currentBulletNumber = 0;

    // Muzzle effects of each shot (WeaponBehaviorMuzzle.cpp): flash, light, smoke, barrel smoke, tracers.
    /// The muzzle: where the flash shows, the point shots leave from (`shotOriginDist` behind it) and the
    /// model rolls about.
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
    /// Puts out the flash and its light at once (a weapon dropped by a fallen player).
    void HideMuzzleFlash();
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
    /// How the weapon sits and moves in front of the camera (the view model reads it).
    WeaponViewNumbers viewNumbers;

    // Per frame: the model, pull and release, fire modes, melee, pose, roll, draw and the light.
    bool thirdpersonState = false;
    /// The weapon model, its start scale and local position.
    Ref<GameObject> weaponMesh;
    Vector3 initialWeaponMeshScale = Vector3::one;
    Vector3 weaponMeshInitalPos;
    /// Where shots leave the weapon (else the muzzle flash, `shotOriginDist` behind it).
    Ref<Transform> shotOrigin;
    float shotOriginDist = 0.0f;
    Vector3 shotOriginPosition;
    bool fireOnReleaseState = false;
    bool doCamReleaseAnim1 = false;
    bool doCamReleaseAnim2 = false;
    float CamReleaseAnim1speed = 1.0f;
    float CamReleaseAnim2speed = 1.0f;
    bool doCamPullAnim1 = false;
    bool doCamPullAnim2 = false;
    float CamPullAnim1speed = 1.0f;
    float CamPullAnim2speed = 1.0f;
    /// Shortest pull before a release, the release animation's time, and when each began.
    float pullTime = 0.5f;
    float pullTimer = 0.5f;
    float releaseTime = 0.5f;
    float releaseTimer = 0.5f;
    bool pullAnimState = false;
    bool releaseAnimState = false;
    AudioClipRef pullSnd;
    /// The fire-mode button was up since the last switch; the cycle includes a burst.
    bool fireModeState = false;
    bool burstAndAuto = false;
    int burstShots = 3;
    bool burstHold = false;
    /// Offhand melee also while looking steeply down; timing of the last one.
    bool allowDownwardMelee = true;
    float lastMeleeTime = -16.0f;
    bool meleeBlendState = false;
    /// Roll of the block and backstab poses, and the roll state.
    float blockRoll = 30.0f;
    float backstabRoll = 30.0f;
    float weapRollAmt = 0.0f;
    float rollAngleVel = 0.0f;
    float weapRollAmtSmoothed = 0.0f;
    float strafeSmoothed = 0.0f;
    float rollRot = 0.0f;
    float rollNeutralAngle = 0.0f;
    float initialRollAngle = 0.0f;
    float rollSwayAmt = 30.0f;
    float strafeRoll = 0.5f;
    /// The weapon is lowered; the third-person animation set (6 bow, 7 thrown).
    bool hideAnimState = false;
    int tpWeaponAnimType = 0;
    /// The weapon's local angles, smoothed toward the view model's target.
    Vector3 gunAngleVel;
    Vector3 gunAnglesTarget;
    Vector3 gunAngles;
    bool sprintAnimState = false;
    bool sprintState = false;
    /// The motor's walk input of this frame.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    /// Draw timing after an offhand throw, and the draw sound.
    float offhandThrowReadyMod = 0.4f;
    bool isOffhandThrow = false;
    AudioClipRef readySnd;
    /// The weapon light: a spot at the camera (or over the shoulder), its cone and bulb.
    bool useLight = false;
    Ref<Transform> lightBaseObj;
    bool flipLightFacing = false;
    bool lightOnState = false;
    bool useZoomSwitch = false;
    bool lightOn = false;
    Ref<GameObject> lightConeMesh;
    Ref<Light> spot;
    Ref<Light> point;
    float pointRange2Cam = 8.0f;
    float pointRange1Cam = 0.2f;
    /// The cover mode's auto-fire: seconds on target before standing up and before holding fire.
    float i = 0.2f;
    float j = 0.3f;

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
    /// Abandons a pull (grenade throws, the motor and cut-scenes); `neutralAnim` returns the weapon to rest.
    void CancelWeaponPull(bool neutralAnim);
    /// The fire modes in turn: semi-automatic, burst (with `burstAndAuto`), automatic.
    void CycleFireMode();
    /// The view is behind the player.
    bool ThirdPerson() const;
    bool Reloading() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

private:
    void BeginShot();
    void FireGunShot();
    void KickForShot();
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
    // Per frame.
    void UpdateCoverAutoFire();
    void UpdateAimRay();
    void UpdateAimAssist();
    AimTarget AimTargetOf(const Collider& collider) const;
    int SelectedGun() const;
    void FireOnTarget();
    void UpdateKitLayer();
    void UpdateWeaponModel();
    bool WeaponHidden() const;
    void DrawReady();
    void DropHeadDamage();
    void UpdatePoseGate();
    void UpdateFireModeButton();
    void UpdateSprintAnimation();
    void UpdateTriggerLayer();
    void UpdatePullAndRelease();
    void StartPull();
    void Release();
    void UpdateOffhandMelee();
    void UpdateFireButton();
    void UpdateBurst();
    void FireRequest();
    void UpdateGunAngles();
    void UpdateLight();
    void PlaceLight();
    void ToggleLight();
    void ApplyLight();
    void UpdateRoll();
    bool Switching() const;
    bool ReadyTimePassed() const;

    /// The damage is raised by the head factor of the aim ray (put back at the draw and holster).
    bool headDamageRaised = false;
    /// The frame of the last draw: a second draw in the same frame plays no second ready sound.
    std::int64_t drawnFrame = -1;

    bool lastClockWasAudio = false;
    bool clockChosen = false;
    int shownClip = -1;
    int shownReserve = -1;
    std::string labelText;
};
