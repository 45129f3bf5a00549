/*
 * Turns a ray hit into a push, damage and an impact effect. RouteHitsOf installs HitObject as the
 * weapon's hit hook; HitObject pushes the body, fixes the damage in weapon.damageAmt, and lets
 * RouteDamage pick the receiver by layer and then by component. A false from the routing means a
 * team-mate or a last-enemy finish ended the hit, so no impact is shown. The helpers read
 * weapon.damageAmt, so it must be set before they run.
 */
#include "player/weapons/hits/HitRouting.h"

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "botmatch/MultiPlayerManager.h"
#include "foundation/AutoQualityChooser.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/weapons/WeaponBehavior.h"
#include "player/weapons/WeaponEffects.h"
#include "player/weapons/hits/AppleFall.h"
#include "player/weapons/hits/BreakableObject.h"
#include "player/weapons/hits/CS_HitBox.h"
#include "player/weapons/hits/CharacterDamage.h"
#include "player/weapons/hits/ExplosiveObject.h"
#include "player/weapons/hits/Heli_Health.h"
#include "player/weapons/hits/HitHooks.h"
#include "player/weapons/hits/LastEnemyFinish.h"
#include "player/weapons/hits/LocationDamage.h"
#include "player/weapons/hits/MineExplosion.h"

namespace HitRouting {

namespace {

constexpr int kWorldLayer = 0;
constexpr int kBreakablesLayer = 1;
constexpr int kKitCharactersLayer = 13;
// The player's side in the team match; his shots pass through his team-mates.
constexpr int kPlayerTeam = 1;

void MarkHit(WeaponBehavior& weapon) {
    if (FPSPlayer* player = weapon.fpsPlayer.get()) player->UpdateHitTime();
}

// The push is a force over one fixed step, a hundredth of the weapon's force along the shot.
void Push(const WeaponBehavior& weapon, const RaycastHit& hit, const Vector3& direction) {
    Rigidbody* body = hit.rigidbody();
    // Bodies that do not use gravity are left alone.
    if (!body || !body->useGravity()) return;
    // With force 20 and a step of 0.02 the applied force is 20 / 2 = 10, which over one step adds
    // an impulse of 0.2, a hundredth of 20. Dividing by the step keeps the push the same when the
    // step length changes. Applying it at the hit point also lets it spin the body.
    body->AddForceAtPosition(direction * (float(weapon.force) / (Time::fixedDeltaTime * 100.0f)), hit.point);
}

Vector3 AttackerPosition(const WeaponBehavior& weapon) {
    return weapon.mainCamTransform ? weapon.mainCamTransform->position() : weapon.transform().position();
}

void HitKitCharacter(WeaponBehavior& weapon, GameObject& object, const Vector3& direction) {
    const Vector3 from = AttackerPosition(weapon);
    CharacterDamage* character = object.GetComponent<CharacterDamage>();
    // With the AI off there is neither damage nor a hit mark. This check and the one for
    // LocationDamage are independent, so an object carrying both components is served by both.
    if (character && character->AIEnabled()) {
        character->ApplyDamage(weapon.damageAmt, direction, from, &weapon.transform(), true, false, nullptr,
                               0.0f);
        MarkHit(weapon);
    }
    LocationDamage* part = object.GetComponent<LocationDamage>();
    if (part && part->AIEnabled()) {
        part->ApplyDamage(weapon.damageAmt, direction, from, &weapon.transform(), true, false);
        MarkHit(weapon);
    }
}

// The result says whether the object had a T at all, not whether the damage broke it, which lets
// callers chain types and stop at the first match.
template <class T>
bool WearDown(WeaponBehavior& weapon, GameObject& object) {
    T* receiver = object.GetComponent<T>();
    if (!receiver) return false;
    receiver->ApplyDamage(weapon.damageAmt);
    MarkHit(weapon);
    return true;
}

// The campaign level's last enemy: the level counts one left and the part belongs to a living enemy (an
// ally or a part without a health never gets the finish).
bool LastCampaignEnemy(const CombatAI::HitBox& box) {
    const CombatAI::HealthScript* health = box.myScript.get();
    if (!health || health->isAllied || health->dead) return false;
    // The count must be exactly 1: -1 means nobody counts, and 0 means none are left. A running
    // MultiPlayerManager rules the finish out.
    return !MultiPlayerManager::Instance && HitHooks::EnemiesLeft() == 1;
}

// Gathers what the choice of finish depends on into plain values. Both distances run from the
// struck object's own position, not from the hit point, and the player's is 0 when the weapon has
// no player.
FinishSituation Situation(const WeaponBehavior& weapon, const RaycastHit& hit) {
    const Transform& struck = *hit.transform();
    FinishSituation situation;
    situation.mode = LevelSelectionNew::modeSelection;
    situation.tier = AutoQualityChooser::finalResult;
    situation.hitName = struck.gameObject().name;
    situation.weaponDistance = Vector3::Distance(struck.position(), weapon.transform().position());
    situation.playerDistance =
        weapon.fpsPlayer ? Vector3::Distance(struck.position(), weapon.fpsPlayer->transform().position())
                         : 0.0f;
    situation.currentLevel = PlayerPrefs::GetInt("currentLevel");
    return situation;
}

// False when the hit ends here: a finish took it over, or it struck a team-mate.
bool HitEnemy(WeaponBehavior& weapon, const RaycastHit& hit, CombatAI::HitBox& box) {
    if (LastCampaignEnemy(box)) {
        // Once a finish is running, further shots at the last enemy are dropped without damage, so
        // they cannot start a second one.
        if (FinishStarted()) return false;
        switch (ChooseFinish(Situation(weapon, hit))) {
            case LastEnemyFinish::BulletFollow:
                // The finish receives the hit box and this function returns before the ordinary
                // damage below, so the shot is not also counted here.
                StartBulletFollow(weapon, hit, box);
                return false;
            case LastEnemyFinish::KillCamera:
                StartKillCamera(weapon, hit, box);
                return false;
            case LastEnemyFinish::Plain:
                // The plain finish leaves the switch and is handled as an ordinary hit.
                break;
        }
    } else if (LevelSelectionNew::modeSelection == LevelSelectionNew::MULTIPLAYER && box.myScript &&
               box.myScript->teamID == kPlayerTeam) {
        return false;
    }
    // Reached by enemies that are not the last, by a last enemy with the plain finish, and by
    // parts without a health script.
    box.Damage(weapon.damageAmt, hit);
    MarkHit(weapon);
    return true;
}

bool HitWorldObject(WeaponBehavior& weapon, const RaycastHit& hit, GameObject& object) {
    // The result is ignored on purpose of the flow: an object with AppleFall still goes through
    // the checks below.
    WearDown<AppleFall>(weapon, object);
    // The checks stop at the first match, so an object with several of these components is damaged
    // through one of them, and its hit box is not looked at.
    if (WearDown<BreakableObject>(weapon, object) || WearDown<ExplosiveObject>(weapon, object) ||
        WearDown<MineExplosion>(weapon, object))
        return true;
    if (auto* box = object.GetComponent<CombatAI::HitBox>()) return HitEnemy(weapon, hit, *box);
    // Helicopters and CS_HitBox parts take damage without a hit mark, unlike the receivers above.
    if (auto* helicopter = object.GetComponent<Heli_Health>())
        helicopter->Damage(weapon.damageAmt);
    else if (auto* part = object.GetComponent<CS_HitBox>())
        part->Damage(weapon.damageAmt);
    // Plain scenery with no receiver also ends here, so walls and floors still show an impact.
    return true;
}

// False when the hit ends without impact effects.
bool RouteDamage(WeaponBehavior& weapon, const RaycastHit& hit, const Vector3& direction) {
    GameObject& object = *hit.gameObject();
    switch (object.layer) {
        case kKitCharactersLayer:
            HitKitCharacter(weapon, object, direction);
            return true;
        case kBreakablesLayer:
            WearDown<BreakableObject>(weapon, object);
            return true;
        case kWorldLayer:
            return HitWorldObject(weapon, hit, object);
        default:
            // Other layers take no damage but keep their impact effect.
            return true;
    }
}

}  // namespace

bool HitObject(WeaponBehavior& weapon, const RaycastHit& hit, const Vector3& directionArg,
               bool isSecondCast) {
    if (!hit.collider) return false;
    // The push comes before routing, so it also applies to second casts and to hits that routing
    // then ends.
    Push(weapon, hit, directionArg);
    // An active off-hand melee replaces the gun's damage for this hit.
    weapon.damageAmt = weapon.meleeActive ? weapon.offhandMeleeDamage : float(weapon.damage);
    // Routing stands first in the condition, so a second cast still deals its damage; it only
    // skips the impact and reports false.
    if (!RouteDamage(weapon, hit, directionArg) || isSecondCast) return false;
    ShowImpact(weapon, hit);
    return true;
}

void ShowImpact(WeaponBehavior& weapon, const RaycastHit& hit) {
    WeaponEffects* effects = weapon.fpsPlayer ? weapon.fpsPlayer->WeaponEffectsComponent.get() : nullptr;
    if (!effects) return;
    const Vector3 cameraForward =
        weapon.mainCamTransform ? weapon.mainCamTransform->forward() : weapon.transform().forward();
    // Blood is passed as wanted only when the stored setting is exactly 1.
    effects->ShotImpact(hit, MeleeImpact(weapon), weapon.hitCount, cameraForward,
                        PlayerPrefs::GetInt("BloodEffect") == 1);
}

bool MeleeImpact(const WeaponBehavior& weapon) {
    // Either sign is enough: a weapon with a swing delay counts as melee even while the off-hand
    // melee is inactive.
    return weapon.meleeSwingDelay != 0.0f || weapon.meleeActive;
}

void RouteHitsOf(WeaponBehavior& weapon) {
    // The hook is stored in the weapon itself and looks it up through a handle, so a call after
    // the weapon is gone does nothing. HitObject's result is dropped here.
    Ref<WeaponBehavior> owner = &weapon;
    weapon.hitObject = [owner](const RaycastHit& hit, const Vector3& direction, bool secondCast) {
        if (WeaponBehavior* w = owner.get()) HitObject(*w, hit, direction, secondCast);
    };
}

}  // namespace HitRouting
