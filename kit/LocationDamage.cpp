/*
 * Passes a hit on one body part to the health of the whole character. ApplyDamage hands over the
 * part's rigid body and force with the damage, then reads hitPoints back to learn whether the
 * character is now dead, which decides on the head-shot sound and slow motion. The collision
 * handler only matters once the AI is off.
 */
#include "kit/LocationDamage.h"

#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/FPSPlayer.h"
#include "player/weapons/PlayAudioAtPos.h"

namespace {
constexpr float kHeadShotVolume = 0.6f;
}

void LocationDamage::Awake() {
    thisRigidBody = GetComponent<Rigidbody>();
}

// Looked up on first use and then kept; null while neither reference is set.
CharacterDamage* LocationDamage::Character() {
    if (!character && ai) character = ai->GetComponent<CharacterDamage>();
    return character.get();
}

void LocationDamage::ApplyDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos,
                                 Transform* attacker, bool isPlayer, bool isExplosion) {
    // Counts the raw damage, before the multiplier and even if no character is found.
    damageTaken += damage;
    CharacterDamage* health = Character();
    if (!health || !ai) return;
    if (!isPlayer) {
        health->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody.get(),
                            damageForce);
        return;
    }
    health->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion,
                        thisRigidBody.get(), damageForce);
    // Must follow the damage call, since it tests the resulting hit points. The flag limits the
    // effects to once per part.
    if (headShotState || health->hitPoints > 0.0f || isExplosion) return;
    if (Vector3::Distance(attackerPos, transform().position()) >= kHeadShotReach) return;
    headShotState = true;
    PlayAudioAtPos::PlayClipAt(headShot, transform().position(), kHeadShotVolume);
    if (Random::value() >= sloMoKillChance) return;
    const AI* brain = health->Brain();
    if (FPSPlayer* player = brain && brain->playerObj ? brain->playerObj->GetComponent<FPSPlayer>() : nullptr)
        player->StartBulletTime(sloMoTime);
}

void LocationDamage::OnCollisionEnter(const Collision& collision) {
    // A limp body stops bumping into what it touched.
    if (!collision.collider || AIEnabled()) return;
    if (Collider* own = GetComponent<Collider>()) Physics::IgnoreCollision(*own, *collision.collider);
}
