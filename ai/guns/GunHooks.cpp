#include "ai/guns/GunHooks.h"

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/guns/ShooterRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "player/FPSPlayer.h"

namespace CombatAI {

namespace {
void LowerHealth(Collider& part, float damage, const ShooterRecord&, GunHooks::HitBoxDamage) {
    if (HealthScript* health = part.gameObject().GetComponentInParent<HealthScript>())
        health->health -= damage;
}

void PlayerDamageEntry(FPSPlayer& player, float damage, const ShooterRecord* shooter) {
    if (!shooter) {
        player.ApplyDamage(damage);
        return;
    }
    player.ApplyDamage(damage, shooter->healthScript.get(), shooter->teamID, shooter->statIndex,
                       shooter->nameEnemies, shooter->kills, shooter->death, shooter->score, shooter->gunID,
                       nullptr, false);
}
}  // namespace

std::function<void(Collider&, float, const ShooterRecord&, GunHooks::HitBoxDamage)> GunHooks::damageHitBox;
std::function<void(FPSPlayer&, float, const ShooterRecord*)> GunHooks::damagePlayer;
std::function<void(const RaycastHit&, const Quaternion&, bool)> GunHooks::impactEffect;
std::function<void(AnimationScript&)> GunHooks::playFiringAnimation;
std::function<void(AnimationScript&)> GunHooks::playReloadAnimation;
std::function<bool(const AnimationScript&)> GunHooks::currentlyRotating;
std::function<std::vector<int>()> GunHooks::enemyGuns;
std::function<std::vector<int>()> GunHooks::levelGunIndexes;
std::function<void()> GunHooks::playCoverSound;
std::function<bool(GameObject&)> GunHooks::startGrenadeCutScene;

void GunHooks::Reset() {
    damageHitBox = LowerHealth;
    damagePlayer = PlayerDamageEntry;
    impactEffect = nullptr;
    playFiringAnimation = [](AnimationScript& body) { body.SetTrigger("Fire"); };
    playReloadAnimation = [](AnimationScript& body) { body.SetTrigger("Reloading"); };
    currentlyRotating = nullptr;
    enemyGuns = nullptr;
    levelGunIndexes = nullptr;
    playCoverSound = nullptr;
    startGrenadeCutScene = nullptr;
}

namespace {
const bool registered =
    (GunHooks::Reset(), StaticReset::Register("CombatAI::GunHooks", GunHooks::Reset), true);
}  // namespace

}  // namespace CombatAI
