/*
 * Holds the replaceable calls through which the soldiers' guns reach the rest of the game, and the
 * defaults behind them. The hooks are static, so one put in by a caller acts for every soldier
 * until Reset runs. Reset runs once while the program's statics are set up and is registered with
 * StaticReset to run again. Hooks without a default are left empty, so a caller has to test one
 * before calling it.
 */
#include "ai/guns/GunHooks.h"

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/guns/ShooterRecord.h"
#include "ai/health/HitBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Collider.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayerWeapons.h"

namespace CombatAI {

namespace {
// The hit box knows its soldier even after the body has left the soldier's object to follow it.
// A part without its own hit box takes the statistics form on its soldier's health, unmultiplied.
void HurtSoldier(const RaycastHit& hit, float damage, const ShooterRecord& shooter,
                 GunHooks::HitBoxDamage kind) {
    // A hit without a collider names no body part, so nobody is hurt.
    if (!hit.collider) return;
    GameObject& part = hit.collider->gameObject();
    if (kind == GunHooks::HitBoxDamage::Plain) {
        if (HealthScript* health = HitBox::SoldierOf(part)) health->Damage(damage, hit);
        return;
    }
    if (HitBox* box = part.GetComponent<HitBox>()) {
        box->Damage(shooter.healthScript.get(), damage, shooter.teamID, shooter.statIndex,
                    shooter.nameEnemies, shooter.kills, shooter.death, shooter.score, shooter.gunID);
    } else if (HealthScript* health = HitBox::SoldierOf(part)) {
        health->Damage(shooter.healthScript.get(), damage, shooter.teamID, shooter.statIndex,
                       shooter.nameEnemies, shooter.kills, shooter.death, shooter.score, shooter.gunID);
    }
}

// Hands back a copy of the list. Without player weapons it is empty, and GunScript::SetAssaultGun
// then keeps the soldier's gun.
std::vector<int> OwnedGuns() {
    const PlayerWeapons* weapons = PlayerWeapons::instance.get();
    return weapons ? weapons->enemyGun : std::vector<int>{};
}

// A null shooter picks the entry that takes the damage alone; otherwise the record's fields are
// passed on one by one.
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

std::function<void(const RaycastHit&, float, const ShooterRecord&, GunHooks::HitBoxDamage)>
    GunHooks::damageHitBox;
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
    damageHitBox = HurtSoldier;
    damagePlayer = PlayerDamageEntry;
    // Assigning nullptr empties a std::function; calling it in that state throws
    // std::bad_function_call.
    impactEffect = nullptr;
    playFiringAnimation = [](AnimationScript& body) { body.PlayFiringAnimation(); };
    playReloadAnimation = [](AnimationScript& body) { body.PlayReloadAnimation(); };
    currentlyRotating = [](const AnimationScript& body) { return body.currentlyRotating; };
    enemyGuns = OwnedGuns;
    levelGunIndexes = nullptr;
    playCoverSound = nullptr;
    startGrenadeCutScene = nullptr;
}

namespace {
// Has to stay below the hook definitions: statics of one source file are built from top to bottom,
// so Reset fills hooks that already exist.
const bool registered =
    (GunHooks::Reset(), StaticReset::Register("CombatAI::GunHooks", GunHooks::Reset), true);
}  // namespace

}  // namespace CombatAI
