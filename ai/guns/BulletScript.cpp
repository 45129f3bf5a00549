/*
 * Flies a bullet by casting a ray over each frame's step and takes it through three phases:
 * flying, struck and settling. Launch sets the damage and the lifetime and takes the first step;
 * Update takes the rest. A hit in Move leads to Strike, which deals the damage and shows the
 * effect at once, while the push on the body waits for the next Update. Running out of time,
 * bursting and the end of the stay all lead to Retire, which hands the object to
 * AIShotPool::Release.
 */
#include "ai/guns/BulletScript.h"

#include "ai/HealthScript.h"
#include "ai/guns/AIShotPool.h"
#include "ai/guns/BulletDamage.h"
#include "ai/guns/GunHooks.h"
#include "ai/guns/ShotLifetime.h"
#include "ai/health/HitBox.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"

namespace CombatAI {

namespace {
// Assault soldiers hit the player for two thirds of their bullet's damage.
constexpr float kAssaultPlayerShare = 1.5f;
// The surface mark sits just off the surface, so it is not hidden inside it.
constexpr float kMissEffectLift = 0.01f;

FPSPlayer* PlayerStruck(const RaycastHit& hit) {
    GameObject* struck = hit.gameObject();
    return struck ? struck->GetComponentInParent<FPSPlayer>() : nullptr;
}

bool HitBoxStruck(const RaycastHit& hit) {
    return hit.tag() == "HitBox";
}
}  // namespace

const MessageTable& BulletScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("Expire", &BulletScript::Expire),
                                     MessageEntry::Of("Retire", &BulletScript::Retire)});
    return table;
}

// A pooled copy wakes with the state of its last flight, which has to be wiped here. A gun must
// therefore switch the copy on before it calls Launch, or the launched flag is lost.
void BulletScript::OnEnable() {
    phase = Phase::Flying;
    launched = false;
}

void BulletScript::Start() {
    // A bullet made on its own (not handed out by a gun) works its damage out here, on the copy, from the
    // store: never on the shared template.
    if (launched) return;
    Launch(
        BulletDamage::ForMode(LevelSelectionNew::modeSelection, templateDamage, BulletDamage::ReadInputs()));
}

void BulletScript::Launch(float shotDamage) {
    launched = true;
    phase = Phase::Flying;
    // Damage and lifetime are set before Move, because the first ray may already strike and read
    // the damage; the shooter record has to be filled in before Launch for the same reason.
    damage = shotDamage;
    expireAt = Time::timeAsDouble + double(maxLifeTime);
    Move(speed * Time::deltaTime);
}

void BulletScript::Update() {
    switch (phase) {
        case Phase::Flying:
            if (Time::timeAsDouble >= expireAt)
                Expire();
            else
                Move(speed * Time::deltaTime);
            break;
        case Phase::Struck:
            // Struck lasts a single Update, so the body is pushed once.
            PushStruckBody();
            phase = Phase::Settling;
            retireAt = Time::timeAsDouble + double(timeToDestroyAfterHitting);
            break;
        case Phase::Settling:
            if (Time::timeAsDouble >= retireAt) Retire();
            break;
    }
}

bool BulletScript::Move(float distance) {
    if (phase != Phase::Flying) return true;
    Transform& me = transform();
    if (Transform* homing = target.get()) {
        const Vector3 toTarget = homing->position() - me.position();
        // Both sides are squared: 0.25 stands for half a metre.
        if (toTarget.sqrMagnitude() < minDistToDetonateSqr) {
            Burst();
            return true;
        }
        // Turns by a share of the remaining angle: at a frame of 0.02 s and a tracking speed of 3,
        // that is 6 percent per frame.
        me.SetRotation(Quaternion::Slerp(me.rotation(), Quaternion::LookRotation(toTarget),
                                         Time::deltaTime * homingTrackingSpeed));
    }
    const Vector3 forward = me.forward();
    // The ray is exactly as long as the step, 20 m at 1000 m/s and 0.02 s, so a thin wall between
    // two positions is not skipped.
    if (!Physics::Raycast(me.position(), forward, hit, distance, layerMask)) {
        me.SetPosition(me.position() + forward * distance);
        return false;
    }
    me.SetPosition(hit.point);
    struckDirection = forward;
    Strike();
    return true;
}

void BulletScript::Strike() {
    phase = Phase::Struck;
    // The body is noted before the damage, which may change or destroy the struck object;
    // PushStruckBody checks the reference again.
    struckBody = hit.rigidbody();
    ApplyDamage();
    const bool onHitBox = hit.tag() == hitEffectTag;
    if (onHitBox)
        ShowEffect(hitEffect, hit.point, transform().rotation(), hitEffectDestroyTime);
    else
        ShowEffect(missEffect, hit.point + hit.normal * kMissEffectLift, Quaternion::LookRotation(hit.normal),
                   missEffectDestroyTime);
    if (GunHooks::impactEffect) GunHooks::impactEffect(hit, transform().rotation(), onHitBox);
}

void BulletScript::ApplyDamage() {
    GameObject* struck = hit.gameObject();
    if (!struck) return;
    // With no friendly tag set, nothing counts as a friend.
    const bool friendly = !friendlyTag.empty() && struck->CompareTag(friendlyTag);
    FPSPlayer* player = PlayerStruck(hit);
    using Kind = GunHooks::HitBoxDamage;
    // Open matches ignore the friendly tag, and Sniper mode compares team IDs for hit boxes
    // instead.
    switch (LevelSelectionNew::modeSelection) {
        case LevelSelectionNew::FREEFORALL:
        case LevelSelectionNew::BR:
            if (player)
                GunHooks::damagePlayer(*player, damage, &shooter);
            else if (HitBoxStruck(hit))
                GunHooks::damageHitBox(hit, damage, shooter, Kind::Statistics);
            break;
        case LevelSelectionNew::MULTIPLAYER: {
            if (friendly) break;
            // Outside a match the player is hurt with no shooter passed on, and anything else that
            // is struck, hit boxes included, gets the damage as a message.
            const bool match = MultiPlayerManager::Instance.get() != nullptr;
            if (player)
                GunHooks::damagePlayer(*player, damage, match ? &shooter : nullptr);
            else if (match && HitBoxStruck(hit))
                GunHooks::damageHitBox(hit, damage, shooter, Kind::Statistics);
            else
                struck->SendMessage(damageMethodName, damage, SendMessageOptions::DontRequireReceiver);
            break;
        }
        case LevelSelectionNew::SNIPER:
            if (player) {
                GunHooks::damagePlayer(*player, damage, nullptr);
            } else if (HitBoxStruck(hit)) {
                const HealthScript* health = HitBox::SoldierOf(*struck);
                if (health && health->teamID != shooter.teamID)
                    GunHooks::damageHitBox(hit, damage, shooter, Kind::Plain);
            }
            break;
        default:
            // Assault and the cover mode: only the player is hurt by a soldier's bullet.
            if (player && !friendly) GunHooks::damagePlayer(*player, damage / kAssaultPlayerShare, nullptr);
            break;
    }
}

void BulletScript::PushStruckBody() {
    // The push acts over the next physics step, as a shove rather than a blow.
    if (Rigidbody* body = struckBody.get())
        body->AddForceAtPosition(struckDirection * bulletForce, hit.point);
    struckBody = nullptr;
}

void BulletScript::Expire() {
    // A homing bullet whose time runs out bursts where it is; one whose target is gone just
    // retires.
    if (target)
        Burst();
    else
        Retire();
}

void BulletScript::Burst() {
    phase = Phase::Settling;
    ShowEffect(hitEffect, transform().position(), transform().rotation(), hitEffectDestroyTime);
    Retire();
}

void BulletScript::ShowEffect(const std::string& effect, const Vector3& at, const Quaternion& facing,
                              float seconds) {
    if (effect.empty()) return;
    // Spawn gives nullptr when no ring was reserved for this name, and the bullet then shows
    // nothing.
    GameObject* shown = AIShotPool::Get().Spawn(effect, at, facing);
    if (!shown) return;
    if (ShotLifetime* life = shown->GetComponent<ShotLifetime>()) life->Restart(seconds);
}

void BulletScript::Retire() {
    phase = Phase::Settling;
    // Should Update still run after this, a zero time makes the stay count as over.
    retireAt = 0.0;
    AIShotPool::Release(gameObject());
}

}  // namespace CombatAI
