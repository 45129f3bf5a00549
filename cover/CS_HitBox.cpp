/*
 * Scales a hit by the body part's multiplier and takes it off the owning enemy's HP, bypassing
 * CS_Enemy::ApplyDamage and calling EnableRagdoll itself when HP runs out.
 */
#include "cover/CS_HitBox.h"

#include "campaign/GameManager.h"
#include "cover/CS_Enemy.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayAudioAtPos.h"

namespace CoverStrike {

namespace {
// The head-shot sound: volume, blend, pitch, near and far distances.
constexpr float kHeadShotVolume = 0.6f;
constexpr float kHeadShotMaxDistance = 500.0f;
}  // namespace

void CS_HitBox::Damage(float damage) {
    ::CS_HitBox::Damage(damage);
    CS_Enemy* enemy = _enemy.get();
    // A dead enemy takes no more hits, so late shots bring no head-shot sound, badge or slow
    // motion.
    if (!enemy || enemy->HP <= 0.0f) return;
    // 20 damage on a part with multiplier 3 deals 60, which kills an enemy with 50 HP left.
    const float dealt = static_cast<float>(damageMultiplyer) * damage;
    GameManager* manager = GameManager::Instance.get();
    // The last enemy's killing hit is seen in slow motion.
    if (manager && manager->totalEnemies - manager->enemyKilled == 1 && enemy->HP < dealt &&
        manager->fpsPlayer)
        StartCoroutine("ActivateBulletTime", manager->fpsPlayer->ActivateBulletTime(1.0f));
    if (damageMultiplyer > 1 && !once) {
        once = true;
        if (headShot)
            PlayAudioAtPos::PlayClipAt(headShot, transform().position(), kHeadShotVolume, 0.0f, 1.0f, 1.0f,
                                       kHeadShotMaxDistance);
        if (manager) manager->ShowHeadShotAnim();
    }
    enemy->HP -= dealt;
    if (enemy->HP <= 0.0f && !enemy->isEnemyDead) enemy->EnableRagdoll();
}

}  // namespace CoverStrike
