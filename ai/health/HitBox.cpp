/*
 * Turns hits on single body parts into damage on the soldier that owns them. The Damage overloads
 * scale by the part's factor, add the result to a per-frame tally and pass it to the owner, while
 * blast damage goes on unscaled and untallied. Without an owner a hit is dropped.
 */
#include "ai/health/HitBox.h"

#include "ai/HealthScript.h"
#include "ai/core/AIHooks.h"
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace CombatAI {

void HitBox::Awake() {
    if (HealthScript* owner = gameObject().GetComponentInParent<HealthScript>()) {
        // A one-time copy: a later change of the owner's team does not reach the part.
        teamID = owner->teamID;
        if (!myScript) myScript = owner;
    }
    myRigidBody = gameObject().GetComponent<Rigidbody>();
}

HealthScript* HitBox::SoldierOf(const GameObject& part) {
    if (const HitBox* box = part.GetComponent<HitBox>(); box && box->myScript) return box->myScript.get();
    return part.GetComponentInParent<HealthScript>();
}

void HitBox::Damage(float damage, const RaycastHit& hit) {
    HealthScript* owner = myScript.get();
    if (!owner) return;
    if (GameManager::Instance && damageMultiplyer > 1.0f) AIHooks::Call(AIHooks::showHeadShot);
    // Tallied even when the owner has no health left; only the call below is held back. With a
    // factor of 2, a hit of 20 counts as 40 in both places.
    StoreDamageTakenRecently(damageMultiplyer * damage);
    // The part's factor is the body's own and applies on every road, on top of the head bonus the player's
    // weapon takes from its aim ray. One hit is one hit: the living take it once.
    if (owner->health > 0.0f) owner->Damage(damage * damageMultiplyer, hit);
}

void HitBox::Damage(float damage) {
    HealthScript* owner = myScript.get();
    if (!owner) return;
    MultiPlayerManager* match = MultiPlayerManager::Instance.get();
    if (match && damageMultiplyer > 1.0f && onceHeadshot) {
        onceHeadshot = false;
        match->ShowHeadShotText();
        match->headShot += 1;
    }
    StoreDamageTakenRecently(damageMultiplyer * damage);
    owner->Damage(damage * damageMultiplyer);
}

void HitBox::Damage(HealthScript* shooter, float damage, int teamID1, int statIndex1,
                    const std::string& nameEnemies1, int kills1, int death1, int score1, int gunID1) {
    HealthScript* owner = myScript.get();
    if (!owner || !MultiPlayerManager::Instance) return;
    StoreDamageTakenRecently(damageMultiplyer * damage);
    // The shooter's numbers travel beside the pointer because CreditBotKill falls back on them
    // when the shooter is null.
    owner->Damage(shooter, damage * damageMultiplyer, teamID1, statIndex1, nameEnemies1, kills1, death1,
                  score1, gunID1);
}

void HitBox::SingleHitBoxDamage(float damage) {
    HealthScript* owner = myScript.get();
    if (!owner) return;
    if (canDoSingleHealthBoxDamage)
        owner->SingleHitBoxDamage(damage);
    else
        owner->Damage(damage);
}

void HitBox::StoreDamageTakenRecently(float d) {
    // The first hit of a new frame restarts the sum, so no per-frame reset is needed. Hits of 10
    // and 15 in frame 100 give 25; asked in frame 101, DamageTakenThisFrame sees the old stamp and
    // answers 0.
    if (damageFrame != Time::frameCount) {
        damageFrame = Time::frameCount;
        damageTakenThisFrame = 0.0f;
    }
    damageTakenThisFrame += d;
}

float HitBox::DamageTakenThisFrame() const {
    return damageFrame == Time::frameCount ? damageTakenThisFrame : 0.0f;
}

void HitBox::AddForceVector(Vector3 fv) {
    StartCoroutine(PushNextFrame(fv));
}

Routine HitBox::PushNextFrame(Vector3 fv) {
    co_await NextFrame();
    // Checked after the wait, as the body may be gone by then.
    if (myRigidBody) myRigidBody->AddForce(fv, ForceMode::Impulse);
}

}  // namespace CombatAI
