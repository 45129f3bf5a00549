#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"

class Animator;
class AudioSource;
class CameraControl;
class FPSPlayer;
class NavMeshAgent;
class Rigidbody;

namespace CoverStrike {

class CS_Spawner;

/// A cover-mode enemy: runs to the destination its wave gave it, then stands and fires at the player in
/// bursts, reloads, now and then ducks into cover or lobs a grenade, and dies as a ragdoll.
class CS_Enemy : public Behaviour {
public:
    enum class AIState {
        run = 0,
        cover = 1,
        standingFire = 2,
        crouchReload = 3,
        standingReload = 4,
        grenade = 5
    };
    /// The animator trigger each state sets.
    static const char* TriggerOf(AIState state);

    Ref<Transform> target;
    Ref<Transform> destinationPoint;
    Ref<CS_Spawner> spawner;
    float movementSpeed = 5.0f;
    float HP = 100.0f;
    std::vector<AudioClipRef> enemyDownClip;
    AudioClipRef fallDownClip;
    float bodyStayTime = 10.0f;
    /// Seconds the dropped gun stays; 0 or less: it stays.
    float weaopnStayTime = 15.0f;
    Ref<GameObject> weaponObject;
    /// The template of the gun dropped at death.
    std::string weaponObjectToSpawn;
    Vector3 weaponObjectRotation{0.0f, 180.0f, 180.0f};
    /// The ragdoll's bodies, kinematic while alive.
    std::vector<Ref<Rigidbody>> rigidbodies;
    /// Damage of one hit on the player; worked out at start from the level and the difficulty.
    float damage = 1.0f;
    int bulletsPerMagzineDefault = 30;
    float reloadTime = 1.5f;
    float fireRate = 15.0f;
    /// Largest deviation of a shot, degrees, on each axis.
    float inaccuracy = 3.0f;
    AudioClipRef bulletClip;
    float bulletSoundVolume = 1.0f;
    /// The template of the visible bullet (pooled).
    std::string bulletObject;
    Ref<Transform> bulletSpawn;
    /// Layers the hit ray tests (a LayerMask bit set).
    int layerMask = 0;
    bool canThrowGrenade = false;
    float oddsToSecondaryFire = 0.1f;
    float minTimeBetweenSecondaryFire = 5.0f;
    /// The template of the grenade.
    std::string grenadeObject;
    bool canFire = false;
    bool canTakeCover = false;
    float oddsToCover = 0.1f;
    float minTimeBetweenCover = 5.0f;
    Ref<Animator> _animator;
    AIState _AIState = AIState::run;
    Ref<FPSPlayer> fPSPlayer;
    Ref<CameraControl> CameraControlComponent;
    Ref<Transform> mainCamTransform;
    Ref<GameObject> playerObj;
    Ref<NavMeshAgent> _agent;
    RaycastHit hit;
    Quaternion fireRotation;
    Ref<AudioSource> _audioSource;
    int bulletsPerMagzine = 0;
    float nextTimeToFire = 0.0f;
    bool isEnemyDead = false;
    bool destinationReached = false;
    /// A cover slot of the wave was reached on the way.
    bool isCoverAvailable = false;

    /// Loses `damage` hit points; dies at 0.
    void ApplyDamage(float damage);
    /// The death: leaves its wave, counts the kill, drops its gun and falls.
    void EnableRagdoll();
    /// Firing released (the player has stood still long enough).
    void CanFire();
    void DestroyBody();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

private:
    void SetState(AIState state);
    void ReserveBullets() const;
    void Fire();
    void Arrive();
    Quaternion AimRotation() const;
    void HitTest();
    void DropWeapon();
    void PlayDeathSound(const AudioClipRef& clip) const;

    Routine Engage();
    Routine Reload();
    Routine ThrowGrenade();
    Routine TakeCover();
    Routine GrenadeCooldown();
    Routine CoverCooldown();
};

}  // namespace CoverStrike
