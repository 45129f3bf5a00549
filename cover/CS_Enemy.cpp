/*
 * Runs an enemy as a state machine driven from Update: it walks the agent to its destination,
 * Arrive picks cover or standing fire, and from then on shots are timed while the state is
 * standingFire. Fire starts the reload, grenade and cover routines, each of which sets another
 * state, waits and returns to standingFire. SetState keeps the state and the animator trigger
 * together. canFire gates the shots and is cleared while the player moves. Death comes through
 * EnableRagdoll, from ApplyDamage or from a hit box, and switching the component off ends the
 * routines and pending calls.
 */
#include "cover/CS_Enemy.h"

#include <cmath>

#include "ai/guns/AIShotPool.h"
#include "campaign/GameManager.h"
#include "cover/AgentDestination.h"
#include "cover/CS_Grenade.h"
#include "cover/CS_Spawner.h"
#include "cover/CoverRules.h"
#include "cover/CoverTemplates.h"
#include "cover/Player.h"
#include "foundation/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/camera/CameraControl.h"
#include "player/weapons/WeaponPickup.h"

namespace CoverStrike {

namespace {
// After the player stops at a cover the enemies hold their fire this long.
constexpr float kFireRelease = 1.5f;
// Shots are aimed straight at the player only when the muzzle points within this of him.
constexpr float kAimCone = 10.0f;
constexpr int kPlayerLayer = 11;
const Vector3 kGrenadeRelease{0.0f, 2.0f, 0.5f};
constexpr float kGrenadeWindUp = 0.25f;
// The dropped gun lies this far in front of the body.
constexpr float kWeaponDropAhead = 0.45f;
constexpr float kDeathVolume = 0.5f;
// Visible bullets kept ready: as many as four enemies firing at once have in the air.
constexpr int kPooledBulletsPerWave = 4 * CoverTemplates::kPooledBulletsPerEnemy;
}  // namespace

const char* CS_Enemy::TriggerOf(AIState state) {
    switch (state) {
        case AIState::run:
            return "Run";
        case AIState::cover:
            return "Cover";
        case AIState::standingFire:
            return "StandingFire";
        case AIState::crouchReload:
            return "CrouchReload";
        case AIState::standingReload:
            return "StandingReload";
        case AIState::grenade:
            return "Grenade";
    }
    return "";
}

// The table is built once, on the first call, and shared by all instances. Its names must match
// the strings given to Invoke, such as "CanFire" and "DestroyBody".
const MessageTable& CS_Enemy::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("CanFire", &CS_Enemy::CanFire),
         MessageEntry::Of("DestroyBody", &CS_Enemy::DestroyBody),
         MessageEntry::Of("EnableRagdoll", &CS_Enemy::EnableRagdoll),
         MessageEntry::Of("ApplyDamage", static_cast<void (CS_Enemy::*)(float)>(&CS_Enemy::ApplyDamage))});
    return table;
}

void CS_Enemy::Start() {
    if (Camera* camera = Camera::main()) {
        mainCamTransform = &camera->transform();
        CameraControlComponent = camera->GetComponent<CameraControl>();
    }
    if (CameraControlComponent) playerObj = CameraControlComponent->playerObj;
    // A rig whose camera has not named its player yet is found through the cover player.
    if (!playerObj && Player::Instance) playerObj = &Player::Instance->gameObject();
    if (playerObj) {
        fPSPlayer = playerObj->GetComponent<FPSPlayer>();
        target = &playerObj->transform();
    }
    _audioSource = GetComponent<AudioSource>();
    _agent = GetComponent<NavMeshAgent>();
    if (_agent) {
        _agent->speed = movementSpeed;
        _agent->SetEnabled(true);
    }
    bulletsPerMagzine = bulletsPerMagzineDefault;
    ReserveBullets();
    // Read once here, so a later change of level or difficulty does not reach an enemy that has
    // already started.
    damage =
        EnemyHitDamage(PlayerPrefs::GetInt("CoverStrikeCurrentLevel"), PlayerPrefs::GetFloat("Difficulty"));
}

// Enough visible bullets for every enemy a wave keeps alive, built as the first ones arrive, so the fire
// itself takes copies from the ring and builds nothing.
void CS_Enemy::ReserveBullets() const {
    if (bulletObject.empty() || !Templates::Find(bulletObject)) return;
    CombatAI::AIShotPool& pool = CombatAI::AIShotPool::Get();
    if (pool.RingSize(bulletObject) < kPooledBulletsPerWave)
        pool.Reserve(bulletObject, CoverTemplates::kPooledBulletsPerEnemy);
}

void CS_Enemy::Update() {
    if (_agent && _agent->enabled() && destinationPoint) HeadFor(*_agent, destinationPoint->position());
    if (destinationReached && target) transform().LookAt(target->position());
    // The next shot time moves on even when canFire holds the shot back. At 15 shots a second this
    // runs about every 0.067 s. If the player stops at 10 s, the first pass schedules CanFire for
    // about 11.5 s, and the Fire calls before that return at once.
    if (_AIState == AIState::standingFire && Time::time >= nextTimeToFire) {
        nextTimeToFire = Time::time + 1.0f / fireRate;
        if (Player::Instance && Player::Instance->canMove) {
            canFire = false;
        } else {
            Invoke("CanFire", kFireRelease);
            Fire();
        }
    }
    if (_agent && _agent->enabled()) {
        // A distance that is not finite, or one read while the path is still pending, says nothing
        // about arrival, so both are ruled out before Arrive may run.
        const float left = _agent->remainingDistance();
        if (std::isfinite(left) && left <= _agent->stoppingDistance && !_agent->pathPending()) Arrive();
    }
}

// Switching the agent off keeps Update from calling this again. Setting destinationReached makes
// Update turn the body to the player, which HitTest relies on because its ray follows the body's
// forward direction.
void CS_Enemy::Arrive() {
    if (isCoverAvailable) {
        SetState(AIState::cover);
        StartCoroutine("Engage", Engage());
    } else {
        SetState(AIState::standingFire);
    }
    destinationReached = true;
    _agent->SetEnabled(false);
}

void CS_Enemy::SetState(AIState state) {
    _AIState = state;
    if (_animator) _animator->SetTrigger(TriggerOf(state));
}

void CS_Enemy::CanFire() {
    canFire = true;
}

void CS_Enemy::Fire() {
    if (!canFire) return;
    // The empty magazine is noticed on the call after the last round: 30 rounds at 15 a second
    // last about 2 s, then this call starts Reload, whose state stops further calls from Update.
    if (bulletsPerMagzine <= 0) {
        StartCoroutine("Reload", Reload());
        return;
    }
    fireRotation = AimRotation();
    const float pitch = Random::Range(-inaccuracy, inaccuracy);
    const float yaw = Random::Range(-inaccuracy, inaccuracy);
    // Scatter turns only the visible bullet; HitTest casts its own ray and is not affected by
    // inaccuracy.
    fireRotation = fireRotation * Quaternion::Euler(pitch, yaw, 0.0f);
    if (bulletClip && _audioSource) {
        _audioSource->SetVolume(bulletSoundVolume);
        _audioSource->PlayOneShot(bulletClip);
    }
    if (!bulletObject.empty() && bulletSpawn)
        CombatAI::AIShotPool::Get().Spawn(bulletObject, bulletSpawn->position(), fireRotation);
    HitTest();
    --bulletsPerMagzine;
    // Odds are drawn for each shot: at 0.1 about one shot in ten starts a throw, as long as
    // GrenadeCooldown has not cleared the flag.
    if (canThrowGrenade && Random::value() < oddsToSecondaryFire)
        StartCoroutine("ThrowGrenade", ThrowGrenade());
    const bool busy = _AIState == AIState::crouchReload || _AIState == AIState::standingReload ||
                      _AIState == AIState::grenade;
    if (Random::value() < oddsToCover && canTakeCover && !busy && isCoverAvailable)
        StartCoroutine("TakeCover", TakeCover());
}

Quaternion CS_Enemy::AimRotation() const {
    const Transform* muzzle = bulletSpawn ? bulletSpawn.get() : &transform();
    if (!target) return muzzle->rotation();
    const Vector3 toTarget = target->position() - muzzle->position();
    // Inside the cone the shot is corrected onto the target: 7 degrees off is aimed straight at
    // it, 12 degrees off keeps the muzzle's own direction.
    if (Vector3::Angle(muzzle->forward(), toTarget) < kAimCone) return Quaternion::LookRotation(toTarget);
    return muzzle->rotation();
}

// Whether a shot lands is the enemy's own line, not the visible bullet's.
void CS_Enemy::HitTest() {
    if (!Physics::Raycast(transform().position(), transform().forward(), hit, Mathf::Infinity, layerMask))
        return;
    // The ray reports the nearest collider in layerMask, so an obstacle on those layers in front
    // of the player takes the shot.
    if (!hit.collider || hit.layer() != kPlayerLayer) return;
    FPSPlayer* player = hit.gameObject()->GetComponent<FPSPlayer>();
    if (!player) return;
    if (player->hitPoints <= 0.0f) SetEnabled(false);
    const bool crouched = Player::Instance && Player::Instance->canCrouch;
    player->ApplyDamage(crouched ? damage * 0.5f : damage);
}

void CS_Enemy::ApplyDamage(float amount) {
    if (isEnemyDead) return;
    HP -= amount;
    if (HP <= 0.0f) EnableRagdoll();
}

// Reached from ApplyDamage and from a hit box's Damage. isEnemyDead is set before anything else,
// so a second lethal hit cannot count the kill or drop the gun twice.
void CS_Enemy::EnableRagdoll() {
    if (isEnemyDead) return;
    isEnemyDead = true;
    if (spawner) spawner->UnregisterSpawnedNPC(gameObject());
    if (GameManager* manager = GameManager::Instance.get()) manager->OnEnemyKilled();
    if (!enemyDownClip.empty())
        PlayDeathSound(enemyDownClip[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(enemyDownClip.size())))]);
    DropWeapon();
    PlayDeathSound(fallDownClip);
    for (const Ref<Rigidbody>& body : rigidbodies)
        if (body) body->SetIsKinematic(false);
    // The animator has to stop, or it would go on posing the bones that the physics now moves.
    if (_animator) _animator->SetEnabled(false);
    // A body does not walk on: one killed on the way stops where it fell.
    if (_agent) _agent->SetEnabled(false);
    // This runs OnDisable, which cancels "DestroyBody"; scheduled before this line, the removal
    // would be lost and the body would stay.
    SetEnabled(false);
    Invoke("DestroyBody", bodyStayTime);
}

void CS_Enemy::PlayDeathSound(const AudioClipRef& clip) const {
    AudioManager* sound = AudioManager::instance.get();
    if (!sound || !sound->otherAudioSource || !clip) return;
    sound->otherAudioSource->SetVolume(kDeathVolume);
    sound->otherAudioSource->PlayOneShot(clip);
}

void CS_Enemy::DropWeapon() {
    if (!weaponObject) return;
    weaponObject->SetActive(false);
    if (weaponObjectToSpawn.empty()) return;
    const Transform& held = weaponObject->transform();
    const Quaternion rotation = held.rotation() * Quaternion::Euler(weaponObjectRotation);
    const Vector3 position = held.position() + transform().forward() * kWeaponDropAhead;
    GameObject* dropped = Instantiate(weaponObjectToSpawn, position, rotation);
    if (!dropped || weaopnStayTime <= 0.0f) return;
    if (auto* pickup = dropped->GetComponent<WeaponPickup>()) pickup->DestroyWeapon(weaopnStayTime);
}

void CS_Enemy::DestroyBody() {
    GameObject::Destroy(gameObject());
}

// A dead or switched-off enemy releases nothing more: no pending release of fire, no routine that would
// throw a grenade or set a state after the fact. The body's removal is scheduled after this runs.
void CS_Enemy::OnDisable() {
    CancelInvoke("CanFire");
    CancelInvoke("DestroyBody");
    StopAllCoroutines();
}

// The pause after arriving at a cover, 1 to 3 s. It does not start CoverCooldown, so canTakeCover
// is left as it was.
Routine CS_Enemy::Engage() {
    SetState(AIState::cover);
    co_await WaitForSeconds(Random::Range(1.0f, 3.0f));
    SetState(AIState::standingFire);
}

Routine CS_Enemy::Reload() {
    SetState(isCoverAvailable ? AIState::crouchReload : AIState::standingReload);
    co_await WaitForSeconds(reloadTime);
    bulletsPerMagzine = bulletsPerMagzineDefault;
    SetState(AIState::standingFire);
}

Routine CS_Enemy::ThrowGrenade() {
    // The cooldown is a routine of its own because it outlasts the throw: 5 s by default against
    // 0.5 s here.
    StartCoroutine("GrenadeCooldown", GrenadeCooldown());
    SetState(AIState::grenade);
    co_await WaitForSeconds(kGrenadeWindUp);
    if (!grenadeObject.empty() && target) {
        // Read after the wind-up, so the grenade goes where the player stands at release, not
        // where he stood when the throw began.
        const Vector3 aim = target->position();
        if (GameObject* grenade =
                Instantiate(grenadeObject, transform().position() + kGrenadeRelease, transform().rotation()))
            if (auto* thrown = grenade->GetComponent<CS_Grenade>()) thrown->SetTarget(aim);
    }
    co_await WaitForSeconds(kGrenadeWindUp);
    SetState(AIState::standingFire);
}

Routine CS_Enemy::TakeCover() {
    SetState(AIState::cover);
    co_await WaitForSeconds(Random::Range(2.5f, 5.0f));
    // The cooldown counts from leaving cover. After 4 s in hiding and the default 5 s, the next
    // TakeCover can start 9 s after this one began at the earliest.
    StartCoroutine("CoverCooldown", CoverCooldown());
    SetState(AIState::standingFire);
}

Routine CS_Enemy::GrenadeCooldown() {
    canThrowGrenade = false;
    co_await WaitForSeconds(minTimeBetweenSecondaryFire);
    canThrowGrenade = true;
}

Routine CS_Enemy::CoverCooldown() {
    canTakeCover = false;
    co_await WaitForSeconds(minTimeBetweenCover);
    canTakeCover = true;
}

}  // namespace CoverStrike
