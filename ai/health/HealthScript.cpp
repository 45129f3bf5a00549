/*
 * Takes damage for an agent, splits it between shields and health, and starts the death steps when
 * health runs out. The Damage overloads and SingleHitBoxDamage are the entries: they turn away
 * hits on the dead, pass through ReduceHealthAndShields, then credit a kill where a match is
 * running and call DeathCheck. Update runs the shield and stagger timers, which
 * ReduceHealthAndShields sets again.
 */
#include "ai/HealthScript.h"

#include <algorithm>

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/senses/SoundScript.h"
#include "ai/senses/TargetScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
constexpr float kZoneInterval = 1.2f;
}  // namespace

const MessageTable& HealthScript::Messages() const {
    // These methods can be called by name; the repeating zone damage started in Awake uses this.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("ZoneDamage", &HealthScript::ZoneDamage),
                                     MessageEntry::Of("KillAI", &HealthScript::KillAI),
                                     MessageEntry::Of("DeathCheck", &HealthScript::DeathCheck)});
    return table;
}

void HealthScript::Awake() {
    // Side is decided by the object's name: "Ally" anywhere in it, with that capital, makes the
    // agent allied.
    isAllied = gameObject().name.find("Ally") != std::string::npos;
    if (!soundScript) soundScript = gameObject().GetComponent<SoundScript>();
    if (!myAIBaseScript) myAIBaseScript = gameObject().GetComponent<BaseScript>();
    if (!myTargetScript) myTargetScript = gameObject().GetComponent<TargetScript>();
    // A negative starting value becomes 0.1, which is then also the most that can regenerate.
    if (shields < 0.0f) shields = 0.1f;
    maxShields = shields;
    if (SceneManager::GetActiveScene().name == "Game" && !isAllied && transform().childCount() > 0) {
        Transform& body = *transform().GetChild(0);
        // The blood object is the body's third child, so at least three must exist.
        if (body.childCount() > 2) BloodParticle = &body.GetChild(2)->gameObject();
    }
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::BR)
        InvokeRepeating("ZoneDamage", kZoneInterval, kZoneInterval);
}

void HealthScript::Update() {
    currentTimeBeforeShieldRegen -= Time::deltaTime;
    timeTillNextStagger -= Time::deltaTime;
    beenHitYetThisFrame = false;
    RegenerateShields();
    // Health taken down outside the damage entries still ends the agent.
    if (health < 0.0f) Deactivate();
}

void HealthScript::RegenerateShields() {
    // Regeneration waits until the timer is below zero, and each damaging call starts the wait
    // again.
    if (currentTimeBeforeShieldRegen >= 0.0f || shields >= maxShields) return;
    shields = Mathf::Clamp(shields + shieldRegenRate * Time::deltaTime, 0.0f, maxShields);
    // Firing from cover, stopped when a hit exceeds the shields, is allowed again only at full
    // shields.
    if (shields >= maxShields && myAIBaseScript) myAIBaseScript->shouldFireFromCover = true;
}

void HealthScript::Deactivate() {
    gameObject().tag = "Untagged";
    if (auto* agent = gameObject().GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    if (myTargetScript) myTargetScript->SetEnabled(false);
    if (auto* animation = gameObject().GetComponent<AnimationScript>()) animation->SetEnabled(false);
    gameObject().SetActive(false);
}

void HealthScript::ReduceHealthAndShields(float damage) {
    const bool blocked = shieldsBlockDamage && damage <= shields;
    if (!blocked && damage > shields) {
        BaseScript* core = myAIBaseScript.get();
        // Runs before the shields are lowered, so it sees whether this hit is the one that breaks
        // them.
        if (soundScript && core && core->HaveCover() && shields > 0.0f) soundScript->PlaySuppressedAudio();
        if (core) core->shouldFireFromCover = false;
    }
    if (!shieldsBlockDamage) {
        shields = std::max(shields - damage, 0.0f);
        // Without blocking, both lose the full amount: a hit of 20 on 30 shields and 100 health
        // leaves 10 and 80.
        health -= damage;
    } else if (blocked) {
        shields -= damage;
    } else {
        // Only the excess reaches health: a hit of 50 on 30 shields costs 20 health and empties
        // the shields.
        health -= damage - shields;
        shields = 0.0f;
    }
    currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
    if (soundScript) soundScript->PlayDamagedAudio();
    // A stagger needs a survivor, a hit above the threshold, a lucky draw and an expired pause
    // since the last one.
    if (health > 0.0f && damage > staggerThreshhold && canStagger && Random::value() < staggerOdds &&
        timeTillNextStagger < 0.0f && myAIBaseScript) {
        myAIBaseScript->StaggerAgent();
        timeTillNextStagger = timeBetweenNextStaggers;
    }
}

void HealthScript::TakeHit(float damage) {
    if (myTargetScript) myTargetScript->CheckForLOSAwareness(true);
    ReduceHealthAndShields(damage);
    if (myAIBaseScript) myAIBaseScript->CheckToSeeIfWeShouldDodge();
}

void HealthScript::Damage(float damage, const RaycastHit& hit) {
    if (dead) return;
    BaseScript* core = myAIBaseScript.get();
    // An ally that was holding back starts to fight once it is hit.
    if (isAllied && core && !core->canEngage) {
        core->canEngage = true;
        core->Retaliate();
    }
    if (!MultiPlayerManager::Instance) {
        _hit = hit;
        _hitCollider = hit.collider;
        TakeHit(damage);
        if (health > 0.0f) return;
        // The dropped weapon is enabled before DeathCheck runs.
        if (dropWeapon) dropWeapon->SetEnabled(true);
        DeathCheck();
        return;
    }
    TakeHit(damage);
    if (health > 0.0f) return;
    CreditPlayerKill();
    DeathCheck();
}

void HealthScript::Damage(float damage) {
    if (dead) return;
    TakeHit(damage);
    if (health > 0.0f) return;
    if (MultiPlayerManager::Instance) CreditPlayerKill();
    DeathCheck();
}

// Shots by other agents count only in a match. The shooter's numbers arrive as values, so
// crediting does not depend on reading them from the shooter.
void HealthScript::Damage(HealthScript* shooter, float damage, int teamID1, int statIndex1,
                          const std::string& nameEnemies1, int kills1, int death1, int score1, int gunID1) {
    if (dead || !MultiPlayerManager::Instance) return;
    // Team mates are spared only in this mode; in other modes the team numbers are not compared.
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::MULTIPLAYER && teamID == teamID1) return;
    TakeHit(damage);
    // A kill is credited only while `once` is still set.
    if (health > 0.0f || !once) return;
    CreditBotKill(shooter, teamID1, statIndex1, nameEnemies1, kills1, death1, score1, gunID1);
    DeathCheck();
}

void HealthScript::SingleHitBoxDamage(float damage) {
    if (dead) return;
    if (myTargetScript) myTargetScript->CheckForLOSAwareness(true);
    // One hit a frame, whichever side of this frame's Update it lands on.
    if (singleHitFrame == Time::frameCount) return;
    // Update clears beenHitYetThisFrame, so the frame number is what blocks a second hit after it
    // in the same frame.
    singleHitFrame = Time::frameCount;
    beenHitYetThisFrame = true;
    ReduceHealthAndShields(damage);
    if (health <= 0.0f) DeathCheck();
}

}  // namespace CombatAI
