/*
 * Fires rays at a steady rate along the object's forward axis and passes what they strike to the
 * explosive hooks. FixedUpdate keeps the rate and calls Shoot, which works out a new heading,
 * casts the ray and hands a struck object to Struck. The heading of a shot that hits is kept in
 * the transform, so each cast depends on the hits before it. StopBulets and Struck share one flag
 * that silences the shots without stopping the casts or the damage.
 */
#include "campaign/cutscenes/BarrelCutScene.h"

#include "campaign/GameManager.h"
#include "campaign/cutscenes/CutSceneHooks.h"
#include "foundation/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponEffects.h"

namespace {
constexpr float kBulletTime = 0.9f;
// Measured from the forward axis, so the barrel is aimed at only within 10 degrees to either side.
constexpr float kAimCone = 10.0f;
constexpr float kRange = 100.0f;
constexpr float kShotDamage = 4.0f;
// The player's layer, where the cut-scene's barrel stands so his own shots pass it by.
constexpr int kBarrelLayer = 11;

FPSPlayer* LevelPlayer() {
    GameManager* manager = GameManager::Instance.get();
    return manager ? manager->fpsPlayer.get() : nullptr;
}
}  // namespace

const MessageTable& BarrelCutScene::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("StopBulets", &BarrelCutScene::StopBulets)});
    return table;
}

void BarrelCutScene::Start() {
    if (FPSPlayer* player = LevelPlayer())
        StartCoroutine("BulletTime", player->ActivateBulletTime(kBulletTime));
}

void BarrelCutScene::StopBulets() {
    isBulletAllowed = false;
}

void BarrelCutScene::FixedUpdate() {
    if (Time::time < nextTimeToFire) return;
    // Counted from now, not from the moment the shot was due, so the gap is rounded up to whole
    // physics steps: at 12 shots a second it is 0.083 s, which steps of 0.02 s stretch to about
    // 0.1 s.
    nextTimeToFire = Time::time + 1.0f / fireRate;
    Shoot();
}

void BarrelCutScene::Shoot() {
    // Without a target the component switches itself off, which also ends the calls to
    // FixedUpdate.
    if (!target) {
        SetEnabled(false);
        return;
    }
    const Vector3 toTarget = target->position() - transform().position();
    // Outside the cone the present heading is kept and only the random deviation is added to it.
    fireRotation = Vector3::Angle(transform().forward(), toTarget) < kAimCone
                       ? Quaternion::LookRotation(toTarget)
                       : transform().rotation();
    fireRotation = fireRotation * Quaternion::Euler(Random::Range(-inaccuracy, inaccuracy),
                                                    Random::Range(-inaccuracy, inaccuracy), 0.0f);
    // The ray follows the present heading, not the one just computed. A miss returns before the
    // rotation is stored, so its deviation is dropped.
    if (!Physics::Raycast(transform().position(), transform().forward(), hit, kRange, layerMask)) return;
    // The next shot flies the corrected way.
    transform().SetRotation(fireRotation);
    if (FPSPlayer* player = LevelPlayer())
        if (WeaponEffects* effects = player->WeaponEffectsComponent.get())
            effects->ImpactEffects(hit.collider, hit.point, false, false, hit.normal);
    if (GameObject* struck = hit.gameObject()) Struck(*struck);
}

void BarrelCutScene::Struck(GameObject& struck) {
    // Read before this shot's damage is applied, so the shot that wears the barrel through still
    // sounds. A later strike that reads zero or less mutes the shots and plays the blast, once.
    const std::optional<float> hitPoints = CutSceneHooks::explosiveHitPoints(struck);
    if (hitPoints && *hitPoints <= 0.0f && once) {
        isBulletAllowed = false;
        once = false;
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlayNadeSoundForScene();
    }
    if (isBulletAllowed && fireSnd)
        if (AudioManager* audio = AudioManager::instance.get(); audio && audio->otherAudioSource)
            audio->otherAudioSource->PlayOneShot(fireSnd);
    // Only something that can blow up takes the shot's damage.
    if (struck.layer == kBarrelLayer && hitPoints) CutSceneHooks::damageExplosive(struck, kShotDamage);
}

void MoveBackwards::Update() {
    transform().SetPosition(transform().position() - transform().forward() * Time::deltaTime);
}
