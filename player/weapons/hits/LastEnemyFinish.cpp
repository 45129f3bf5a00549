/*
 * Chooses and stages the cinematic end for a hit on the campaign's last enemy. ChooseFinish only
 * decides, from the values in a FinishSituation; the two Start functions carry a decision out, and
 * both go through FreezeFight first, which records the start and stops the fighting. The record
 * pairs a flag with the active scene's handle, so FinishStarted holds only within the scene load
 * that began the finish. The bullet finish leaves the enemy alive and motionless for the bullet
 * camera, while the kill camera finish deals the damage at once.
 */
#include "player/weapons/hits/LastEnemyFinish.h"

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/health/HitBox.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticReset.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/hits/BulletFollow.h"
#include "player/weapons/hits/HitHooks.h"
#include "player/weapons/hits/KillCamera.h"

namespace {
// A finish wants distance: the weapon at least this far from the enemy, and for the bullet camera the
// player farther than the near limit.
constexpr float kFinishDistance = 12.0f;
constexpr float kPlayerNearLimit = 9.0f;
// The bullet camera opens after Assault level 5, the kill camera after level 10.
constexpr int kBulletFollowFromLevel = 6;
constexpr int kKillCameraFromLevel = 11;
// The last enemy waits for the bullet camera with this much health.
constexpr float kFollowedEnemyHealth = 30.0f;
constexpr int kFinishClip = 999;

// The load of the level whose finish has started; a new load is a new level with its own finish.
struct StartedFinish {
    bool started = false;
    int sceneHandle = 0;
};
StartedFinish finish;
const bool registered = (StaticReset::Register("LastEnemyFinish", [] { finish = StartedFinish{}; }), true);

void MarkFinishStarted() {
    finish = {true, SceneManager::GetActiveScene().handle};
}

// Nobody fights on during a finish, and nothing hurts the player.
void FreezeFight(WeaponBehavior& weapon) {
    MarkFinishStarted();
    if (FPSPlayer* player = weapon.fpsPlayer.get()) player->invulnerable = true;
    if (HitHooks::deactivateEnemyGuns) HitHooks::deactivateEnemyGuns();
}

void StopEveryAgent() {
    for (NavMeshAgent* agent : FindObjectsOfType<NavMeshAgent>())
        agent->SetEnabled(false);
    for (CombatAI::AnimationScript* animation : FindObjectsOfType<CombatAI::AnimationScript>())
        animation->SetEnabled(false);
}

// The movement floats are zeroed before the animation script is disabled, so the animator is not
// left holding a walking value.
void StillEnemy(GameObject& agent, CombatAI::HealthScript* health) {
    CombatAI::AnimationScript* animation = agent.GetComponent<CombatAI::AnimationScript>();
    if (animation && animation->animator) {
        animation->animator->SetFloat("Forwards", 0.0f);
        animation->animator->SetFloat("Horizontal", 0.0f);
    }
    StopEveryAgent();
    if (auto* own = agent.GetComponent<NavMeshAgent>()) own->SetEnabled(false);
    if (health && health->gunScript) health->gunScript->SetEnabled(false);
    if (animation) animation->SetEnabled(false);
}

void ReplayShot(WeaponBehavior& weapon) {
    if (weapon.firefx) weapon.firefx->SetClip(weapon.fireSnd);
    const AudioManager* sounds = AudioManager::instance.get();
    if (sounds && sounds->otherAudioSource && weapon.fireSnd)
        sounds->otherAudioSource->PlayOneShot(weapon.fireSnd);
}
}  // namespace

// The order of the tests matters: tier 0 rules out every cinematic, and sniper mode ignores
// distance and level. In Assault with the weapon 15 m away, a player at 10 m on level 6 gets
// BulletFollow. A player at 8 m gets Plain on level 6 but KillCamera on level 11, since the near
// limit bars only the bullet camera. A weapon at 11.9 m gives Plain on any level.
LastEnemyFinish ChooseFinish(const FinishSituation& s) {
    if (s.tier == 0) return LastEnemyFinish::Plain;
    if (s.mode == LevelSelectionNew::SNIPER) return LastEnemyFinish::BulletFollow;
    if (s.mode != LevelSelectionNew::ASSAULT || s.weaponDistance < kFinishDistance)
        return LastEnemyFinish::Plain;
    // In Assault a hit object with "Barrel" in its name rules out the bullet camera, but the kill
    // camera stays possible.
    const bool barrel = s.hitName.find("Barrel") != std::string_view::npos;
    if (!barrel && s.playerDistance > kPlayerNearLimit && s.currentLevel >= kBulletFollowFromLevel)
        return LastEnemyFinish::BulletFollow;
    if (s.currentLevel >= kKillCameraFromLevel) return LastEnemyFinish::KillCamera;
    return LastEnemyFinish::Plain;
}

bool FinishStarted() {
    return finish.started && finish.sceneHandle == SceneManager::GetActiveScene().handle;
}

void StartBulletFollow(WeaponBehavior& weapon, const RaycastHit& hit, CombatAI::HitBox& box) {
    FreezeFight(weapon);
    CombatAI::HealthScript* health = box.myScript.get();
    GameObject& root = hit.transform()->root().gameObject();
    weapon.healthScript = health;
    weapon.lastEnemy = &root;
    if (health) health->health = kFollowedEnemyHealth;
    // A hit box without a HealthScript falls back to the root of the hit object, so the enemy is
    // still brought to a stop.
    StillEnemy(health ? health->gameObject() : root, health);
    ReplayShot(weapon);
    if (FPSPlayer* player = weapon.fpsPlayer.get()) {
        player->ChangeZoomState(false);
        if (player->InputComponent) player->InputComponent->crouchHold = false;
    }
    // These statics are filled before showLastBullet is called, so whatever the hook starts can
    // already read the target and the hit.
    BulletFollow::enemyObject = hit.transform();
    BulletFollow::hit = hit;
    if (auto* animator = root.GetComponent<Animator>()) animator->SetEnabled(false);
    if (HitHooks::showLastBullet) HitHooks::showLastBullet(hit.point);
}

void StartKillCamera(WeaponBehavior& weapon, const RaycastHit& hit, CombatAI::HitBox& box) {
    FreezeFight(weapon);
    // The damage comes after FreezeFight, so code that runs on the enemy's death already finds
    // FinishStarted true.
    box.Damage(weapon.damageAmt, hit);
    FPSPlayer* player = weapon.fpsPlayer.get();
    // The weapon the player holds now can differ from the one that made the hit; the latter is
    // only the fallback.
    WeaponBehavior* current =
        player && player->WeaponBehaviorComponent ? player->WeaponBehaviorComponent.get() : &weapon;
    current->bulletsLeft = kFinishClip;
    if (HitHooks::hideGamePlayPanel) HitHooks::hideGamePlayPanel();
    // The search includes inactive objects, because the camera's object may still be switched off;
    // the target is set before it is activated.
    if (KillCamera* camera = FindObjectOfType<KillCamera>(true)) {
        camera->target_1 = &hit.collider->transform();
        camera->gameObject().SetActive(true);
        if (camera->killCamera) camera->killCamera->SetEnabled(true);
        camera->SetEnabled(true);
    }
    if (HitHooks::forceEndGame) HitHooks::forceEndGame(weapon);
}
