/*
 * Takes the blows dealt to a character, from lost hit points to death, and keeps its AI informed.
 * ApplyDamage drives this: Retaliate may first make the attacker the AI's target, then the loss is
 * subtracted, multiplied if Backstab finds a melee attack by a player behind. At zero the
 * listeners run before the ragdoll or plain death. Update separately matches the rigid bodies to
 * ragdollActive. Awake has to run before the first blow, because Retaliate measures losses against
 * the hit points stored there.
 */
#include "kit/CharacterDamage.h"

#include "kit/AI.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/FPSPlayer.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

AI* CharacterDamage::Brain() const {
    return dynamic_cast<AI*>(ai.get());
}

void CharacterDamage::Awake() {
    if (!ai) ai = GetComponent<AI>();
    initialHitPoints = hitPoints;
}

void CharacterDamage::Update() {
    // The ragdoll follows the animation while the character lives and falls freely once it is let go.
    if (ragdollApplied && ragdollState == ragdollActive) return;
    // This flag forces the first pass through even if ragdollState already matches, so the bodies
    // get their initial setting.
    ragdollApplied = true;
    ragdollState = ragdollActive;
    for (const Ref<Rigidbody>& body : bodies)
        if (Rigidbody* each = body.get()) each->SetIsKinematic(!ragdollActive);
}

bool CharacterDamage::Backstab() const {
    const AI* brain = Brain();
    if (!brain || !brain->playerIsBehind || !brain->PlayerWeaponsComponent) return false;
    const WeaponBehavior* weapon = brain->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get();
    return weapon && (weapon->meleeSwingDelay > 0.0f || weapon->meleeActive);
}

void CharacterDamage::StartBulletTime(float duration) const {
    const AI* brain = Brain();
    FPSPlayer* player = brain && brain->playerObj ? brain->playerObj->GetComponent<FPSPlayer>() : nullptr;
    if (player) player->StartBulletTime(duration);
}

void CharacterDamage::Retaliate(float damage, Transform* attacker, bool isPlayer, bool isExplosion) {
    (void)damage;
    AI* brain = Brain();
    if (!brain || brain->damaged || brain->huntPlayer || !attacker || isExplosion) return;
    // The current blow is not yet subtracted, so a first blow from full health shows no loss and
    // provokes nothing.
    if (initialHitPoints - hitPoints <= kRetaliationShare * initialHitPoints) return;
    if (isPlayer) {
        if (!brain->ignoreFriendlyFire) {
            brain->TargetPlayer();
            // Makes CanSeeTarget consider the player whatever the faction, and stops ExamineHits
            // from treating him as an obstacle for faction 1.
            brain->playerAttacked = true;
        }
    } else if (AI* other = attacker->gameObject().GetComponent<AI>();
               other && other != brain && other->factionNum != brain->factionNum) {
        brain->target = &other->transform();
        brain->TargetAIComponent = other;
        brain->TargetCharacterDamageComponent = other->CharacterDamageComponent;
        brain->targetEyeHeight = other->eyeHeight;
    }
    // Set even if no new target was chosen. Later blows then change nothing until AttackTarget or
    // SearchTarget clears it.
    brain->damaged = true;
}

void CharacterDamage::ApplyDamage(float damage, const Vector3& attackDirArg, const Vector3& attackerPosArg,
                                  Transform* attacker, bool isPlayer, bool isExplosion, Rigidbody* hitBody,
                                  float bodyForce) {
    // Blows after death are ignored, so the onDie listeners do not run again for them.
    if (hitPoints <= 0.0f) return;
    Retaliate(damage, attacker, isPlayer, isExplosion);
    // Only the player's own blade counts as a stab in the back.
    if (isPlayer && Backstab()) {
        hitPoints -= damage * kBackstabFactor;
        if (sloMoBackstab) StartBulletTime(sloMoBackstabTime);
    } else {
        hitPoints -= damage;
    }
    // Stored before the listeners and the death call, so both find the details of this blow in
    // place.
    attackDir = attackDirArg;
    attackerPos = attackerPosArg;
    explosionCheck = isExplosion;
    struckBody = hitBody;
    struckForce = bodyForce;
    if (AI* brain = Brain()) brain->attackedTime = Time::time;
    // A blow that takes more than was left kills as surely as one that takes exactly that.
    if (hitPoints > 0.0f) return;
    hitPoints = 0.0f;
    dead = true;
    for (const auto& listener : onDie)
        if (listener) listener();
    if (AI* brain = Brain(); brain && brain->vocalFx) brain->vocalFx->Stop();
    if (isPlayer && Random::value() < sloMoDeathChance) StartBulletTime(sloMoDeathTime);
    if (bodies.size() > 1 && !ragdollActive)
        RagDollDie();
    else
        Die();
}
