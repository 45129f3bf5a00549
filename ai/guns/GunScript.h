#pragma once
#include <string>
#include <vector>

#include "ai/guns/BulletDamage.h"
#include "ai/guns/ShooterRecord.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class AudioSource;
class Transform;

namespace CombatAI {

class AnimationScript;
class BaseScript;
class RotateToAimGunScript;
class HealthScript;
class SoundScript;

/// A soldier's weapon: which gun model it carries, when it fires (volleys of bursts, pauses, reloads),
/// how each shot is aimed and spread, when it throws a grenade instead, and the calls its fire triggers.
///
/// The volley runs as a small clock stepped after each frame's updates rather than as routines, so a
/// fight of many soldiers fires without allocating.
class GunScript : public Behaviour {
public:
    /// Fire sounds by gun index.
    std::vector<AudioClipRef> sounds;
    Ref<BaseScript> myAIBaseScript;
    Ref<AnimationScript> animationScript;
    Ref<SoundScript> soundScript;
    Ref<AudioSource> audioSource;
    std::vector<int> enemyTeams;
    /// The bullet template (a `BulletScript`), handed out by the shot pool.
    std::string bulletObject;
    AudioClipRef bulletSound;
    float bulletSoundVolume = 1.0f;
    Ref<Transform> bulletSpawn;
    /// The muzzle flash template and where it shows (the current model's muzzle).
    std::string muzzleFlash = "EnemyMuzzleFlash";
    Ref<Transform> muzzleFlashSpawn;
    bool canCurrentlyFire = true;
    int pelletsPerShot = 3;
    bool isRocketLauncher = false;
    bool isSniper = false;
    /// The grenade template.
    std::string secondaryFireObject;
    float oddsToSecondaryFire = 0.1f;
    float minDistForSecondaryFire = 10.0f;
    float maxDistForSecondaryFire = 50.0f;
    bool canFireGrenadeAgain = true;
    bool needsLOSForSecondaryFire = false;
    bool canThrowGrenade = false;
    float minTimeBetweenSecondaryFire = 4.0f;
    float minPauseTime = 0.5f;
    float randomPauseTimeAdd = 0.5f;
    int minRoundsPerVolley = 1;
    int maxRoundsPerVolley = 2;
    int minBurstsPerVolley = 1;
    int maxBurstsPerVolley = 3;
    int currentRoundsPerVolley = 2;
    float rateOfFire = 2.0f;
    float timeBetweenBursts = 0.5f;
    float burstFireRate = 2.0f;
    int shotsPerBurst = 1;
    float timeBetweenBurstBullets = 0.5f;
    int bulletsUntilReload = 60;
    AudioClipRef reloadSound;
    float reloadSoundVolume = 1.0f;
    bool isReloading = false;
    int currentBulletsUntilReload = 0;
    float reloadTime = 2.0f;
    /// Spread, degrees.
    float inaccuracy = 1.0f;
    float maxFiringAngle = 10.0f;
    float maxSecondaryFireAngle = 40.0f;
    Quaternion fireRotation;
    Ref<Transform> targetTransform;
    Ref<Transform> LOSTargetTransform;
    int LOSLayermask = Physics::DefaultRaycastLayers;
    bool aware = false;
    bool isFiring = false;
    bool isWaiting = false;
    float distInFrontOfTargetAllowedForCover = 3.0f;
    float coverTransitionTime = 0.45f;
    float rayDist = 0.0f;
    /// Radius within which enemies hear the shots.
    float soundRadius = 7.0f;
    float minimumDistToFireGun = 0.0f;
    float maximumDistToFireGun = 9999.0f;
    int currentWeapon = 0;
    /// Parent of the 25 gun models (child i = gun i; child 1 of a model is its muzzle).
    Ref<Transform> WeaponContainer;
    int enemygun = 0;
    int random = 0;
    bool isStart = false;
    /// Frames left before the first grenade.
    float timer = 30.0f;
    bool checkForFriendlyFire = false;
    std::string friendlyTag;
    int a = 0;
    Ref<Transform> grenadeSpawn;
    bool locatedNewGrenadeTargetYet = false;
    /// Bullets each gun adds to the shot pool's ring when it starts.
    int pooledBulletsPerGun = 32;
    /// What the bullets' damage is made from, read when the gun starts.
    BulletDamageInputs damageInputs;

    const MessageTable& Messages() const override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AssignTarget(Ref<Transform> target, Ref<Transform> losTarget);
    void ChangeTargets(Ref<Transform> losTarget) { LOSTargetTransform = losTarget; }
    void EndEngage();
    void SetAware() { aware = true; }
    void SetCanCurrentlyFire(bool value) { canCurrentlyFire = value; }
    void SetEnemyBaseScript(Ref<BaseScript> b) { myAIBaseScript = b; }
    bool IsFiring() const { return isFiring; }
    bool IsReloading() const { return isReloading; }
    /// The model of the gun carried (child `currentWeapon` of the container), or nullptr.
    Transform* GetCurrentGun() const;
    void HideWeapon();
    void FireOneShot();
    void FireOneGrenade();
    /// A random gun of the 25 (team matches).
    void ChangeGun();
    /// Assault: a gun from the campaign's enemy-gun list.
    void SetAssaultGun();
    /// Outside Assault: the fire rate of the gun carried.
    void FireRateSettings();
    void DelayInAwake();
    void startIsStart() { isStart = true; }
    /// The damage the next bullet takes from this gun, by the mode.
    float ShotDamage(float templateDamage) const;
    /// Whether a volley is running (from its start to the end of its pause or reload).
    bool InVolley() const { return step != Step::Idle; }

private:
    enum class Step { Idle, Engage, StartBursts, Burst, Shot, AfterBurst, EndVolley, Reloaded, Done };
    void FollowAgentTarget();
    bool UpdateStance();
    void BeginVolley();
    void RunVolley();
    void RunStep();
    void Engage();
    void StartBursts();
    void Burst();
    void Shot();
    void EndVolley();
    void StopVolley();
    void WaitThen(float seconds, Step next);
    bool Waiting() const;
    bool OutOfLineToFire() const;
    bool FriendInTheWay() const;
    void TryGrenade();
    void ShowModel(int index);
    void ReserveShotRings();
    void GrenadeCooledDown() { canThrowGrenade = true; }
    bool BlockedByLanding() const;
    bool InCampaign() const;
    /// The spine aim of the same soldier, told when the gun takes or drops a target.
    Ref<RotateToAimGunScript> spineAim;
    Step step = Step::Idle;
    double wakeAt = 0.0;
    std::int64_t waitFrame = 0;
    int shotsLeftInBurst = 0;
    bool countedFiring = false;
    mutable RaycastHit lineHit;
};

}  // namespace CombatAI
