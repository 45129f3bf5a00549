/*
 * Moves the last bullet from muzzle to enemy and runs its camera, then finishes the enemy once.
 * Each fixed step advances lerpAmount, which sets the position, the pivot's swing and the speed of
 * the next step. A touched hit box or the end of the path leads to Finish, which damages the
 * enemy, starts the sounds and the blood, schedules removal and calls the end-of-level hook.
 * gotPos carries the state between them: 2 lets the camera turn to the body, 3 stops the steps.
 */
#include "player/camera/bulletcam/BulletFollow.h"

#include <algorithm>
#include <exception>
#include <string>

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "foundation/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "player/camera/bulletcam/BloodSplash.h"
#include "player/weapons/hits/HitHooks.h"

Ref<Transform> BulletFollow::enemyObject;
RaycastHit BulletFollow::hit;

namespace {
const bool registered = (StaticReset::Register("BulletFollow",
                                               [] {
                                                   BulletFollow::enemyObject = nullptr;
                                                   BulletFollow::hit = RaycastHit{};
                                               }),
                         true);

constexpr float kOffMuzzle = 0.55f;
constexpr float kSlowUntil = 0.01f;
constexpr float kFastUntil = 0.975f;
constexpr float kSlowSpeed = 0.025f;
constexpr float kFastSpeed = 5.0f;
constexpr float kLastSpeed = 0.5f;
constexpr float kBulletDamage = 100.0f;
constexpr float kStopAfter = 8.0f;
constexpr float kDeathSoundAfter = 0.4f;
constexpr float kRemoveAfter = 5.0f;
const Vector3 kSwingEnd{18.0f, 360.0f, 0.0f};
const Vector3 kPulledBack{0.0f, -10.0f, -500.0f};
const Vector3 kPulledFarBack{0.0f, -10.0f, -2500.0f};
constexpr int kFirstHiddenChild = 1;
constexpr int kLastHiddenChild = 4;
}  // namespace

const MessageTable& BulletFollow::Messages() const {
    // Invoke, IsInvoking and CancelInvoke use these same names, so a change here must be made
    // there too.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("StopCamera", &BulletFollow::StopCamera),
                                     MessageEntry::Of("PlayDeathSound", &BulletFollow::PlayDeathSound)});
    return table;
}

void BulletFollow::Awake() {
    startRotation = startRotations;
    targetRotation = kSwingEnd;
}

void BulletFollow::Start() {
    if (const Transform* marker = startMarker.get())
        transform().SetPosition(marker->position() + transform().forward() * kOffMuzzle);
    launchPoint = transform().position();
    transform().LookAt(endMarker);
}

Vector3 BulletFollow::Destination() const {
    const Transform* enemy = enemyObject.get();
    return enemy ? enemy->position() : endMarker;
}

void BulletFollow::FixedUpdate() {
    if (gotPos == 3) return;
    // The rate counts steps, not seconds. With the default values the first step reaches 0.0025,
    // about 60 slow steps of 0.000125 reach 0.01, 39 fast ones of 0.025 pass 0.975, and steps of
    // 0.0025 finish.
    lerpAmount += speed * lerpFactor;
    const float t = std::clamp(lerpAmount, 0.0f, 1.0f);
    const Vector3 from = startMarker ? startMarker->position() : launchPoint;
    transform().SetPosition(Vector3::Lerp(from, Destination(), t));
    if (Transform* pivot = cameraWrapper.get())
        pivot->SetLocalEulerAngles(Vector3::Lerp(startRotation, targetRotation, t));
    if (lerpAmount < kSlowUntil) {
        speed = kSlowSpeed;
    } else if (lerpAmount < kFastUntil) {
        if (!fastStarted) speed = kFastSpeed;
        fastStarted = true;
        MoveCamera(kPulledBack, t);
    } else {
        speed = kLastSpeed;
        // An early hit still waits for lerpAmount to reach 0.975 before the camera turns.
        if (gotPos == 2) TurnCamera();
    }
    // A bullet that reaches its point without touching the part (the part gone, or passed between two
    // steps) finishes the enemy all the same, so the level always ends.
    if (!isHit && lerpAmount >= 1.0f) Finish(nullptr);
}

// Starts from the present position, not the original one, so repeated calls close in: a share of
// 0.5 halves the remaining distance each time.
void BulletFollow::MoveCamera(const Vector3& toward, float share) {
    if (Transform* lens = mainCamera.get())
        lens->SetLocalPosition(Vector3::Lerp(lens->localPosition(), toward, share));
}

void BulletFollow::TurnCamera() {
    const Transform* enemy = enemyObject.get();
    Transform* pivot = cameraWrapper.get();
    if (!enemy || !pivot) return;
    const Vector3 eye = mainCamera ? mainCamera->position() : pivot->position();
    const Quaternion watch = Quaternion::LookRotation(enemy->position() - eye, Vector3::up);
    // Overrides the swing angles set earlier in the same step; lerpAmount is at least 0.975 here,
    // so nearly the whole turn happens at once.
    pivot->SetRotation(Quaternion::Lerp(pivot->rotation(), watch, lerpAmount));
    // TurnCamera is called step after step, and the check keeps one stop pending rather than one
    // per step.
    if (!IsInvoking("StopCamera")) Invoke("StopCamera", kStopAfter);
}

void BulletFollow::StopCamera() {
    gotPos = 3;
}

void BulletFollow::PlayDeathSound() {
    if (AudioManager* sounds = AudioManager::instance.get()) sounds->PlayLastEnemyDeathSound();
}

void BulletFollow::OnDisable() {
    CancelInvoke("StopCamera");
    CancelInvoke("PlayDeathSound");
}

void BulletFollow::OnTriggerEnter(Collider& other) {
    if (isHit || other.gameObject().tag != "HitBox") return;
    Finish(&other.gameObject());
}

void BulletFollow::Finish(GameObject* struck) {
    // Set before the work below, so neither a second contact nor a later step can finish the enemy
    // again, even if something throws.
    isHit = true;
    gotPos = 2;
    try {
        Transform& self = transform();
        // Child 0 holds the camera and must stay active for the view to continue.
        for (int child = kFirstHiddenChild; child <= kLastHiddenChild && child < self.childCount(); ++child)
            self.GetChild(child)->gameObject().SetActive(false);
        if (auto* source = GetComponent<AudioSource>()) source->SetEnabled(false);
        FinishEnemy(struck);
        if (AudioManager* sounds = AudioManager::instance.get()) sounds->LastKillBulletSound();
        MoveCamera(kPulledFarBack, std::clamp(lerpAmount, 0.0f, 1.0f));
        // The search includes inactive objects because the blood is built switched off.
        if (BloodSplash* blood = FindObjectOfType<BloodSplash>(true)) blood->gameObject().SetActive(true);
        Invoke("PlayDeathSound", kDeathSoundAfter);
        // The bullet carries the camera, so it outlives the hit by five seconds.
        Destroy(gameObject(), kRemoveAfter);
        if (HitHooks::forceEndGame) HitHooks::forceEndGame(*this);
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("last bullet: ") + error.what());
    }
}

// The bullet's own damage goes to the part it touched; whatever that part's factor left of the recorded
// enemy's life, the last bullet of the level kills him.
void BulletFollow::FinishEnemy(GameObject* struck) {
    // Null when the bullet arrived without a contact; the recorded enemy is then killed below
    // without part damage.
    if (struck)
        if (auto* box = struck->GetComponent<CombatAI::HitBox>()) box->Damage(kBulletDamage, hit);
    const Transform* enemy = enemyObject.get();
    CombatAI::HealthScript* health = enemy ? CombatAI::HitBox::SoldierOf(enemy->gameObject()) : nullptr;
    if (!health && struck) health = CombatAI::HitBox::SoldierOf(*struck);
    // The part damage may already have killed him.
    if (!health || health->dead) return;
    // Exceeds both pools by one: health 40 and shields 25 take 66.
    health->Damage(health->health + health->shields + 1.0f, hit);
}
