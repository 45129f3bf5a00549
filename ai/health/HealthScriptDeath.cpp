/*
 * Carries a soldier's death from the moment it is settled to the body left behind. DeathCheck is
 * the outer step: it handles the gun, the sound and the campaign's drops according to the kind of
 * match, then calls KillAI, which frees the ragdoll, tells the spawner and stops the soldier's own
 * scripts. For a campaign enemy KillAI goes on to CampaignDeath, which strips tags and hit boxes
 * and switches the object off. That order matters, because whatever needs an active object must
 * run before CampaignDeath. The component's enabled flag doubles as the mark that KillAI has not
 * run yet.
 */
#include <vector>

#include "ai/HealthScript.h"
#include "ai/animation/AnimationScript.h"
#include "ai/core/AIHooks.h"
#include "ai/core/BaseScript.h"
#include "ai/health/HitBox.h"
#include "ai/senses/TargetScript.h"
#include "botmatch/MultiPlayerManager.h"
#include "campaign/GameManager.h"
#include "foundation/AudioManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"

namespace CombatAI {

namespace {
// Guns from this index on are never dropped where a campaign soldier falls.
constexpr int kFirstUndroppedGun = 19;
constexpr float kDeathSoundVolume = 0.6f;
constexpr float kDeathPush = 50.0f;
}  // namespace

void HealthScript::DeathCheck() {
    // The gun is read once, before any hook hides or drops it, so every branch works from the same
    // weapon index and model.
    const AgentGun gun = AIHooks::GunOf(*this);
    const int mode = LevelSelectionNew::modeSelection;
    // An existing match manager decides first and the selected mode is not looked at. A negative
    // weapon index means there is nothing to drop, and kFirstUndroppedGun does not apply here.
    if (MultiPlayerManager* match = MultiPlayerManager::Instance.get()) {
        if (gun.currentWeapon >= 0) match->InstantiatePickAble(gun.currentWeapon, gun.model);
        if (gameObject().activeSelf()) AIHooks::Call(AIHooks::hideAgentGun, *this);
    } else if (mode == LevelSelectionNew::ASSAULT) {
        // Asked for before KillAI, because CampaignDeath switches the object off and
        // PlayDeathSound returns when its source is not active.
        PlayDeathSound();
        if (gun.isSniper) AIHooks::Call(AIHooks::countObjective, int(GameManager::isSniperKill));
        if (gun.currentWeapon >= 0 && gun.currentWeapon < kFirstUndroppedGun) {
            AIHooks::Call(AIHooks::dropGun, gun.currentWeapon, gun.model);
            AIHooks::Call(AIHooks::hideAgentGun, *this);
        }
        CampaignDrops();
    } else if (mode == LevelSelectionNew::SNIPER) {
        PlayDeathSound();
        if (isAllied) AIHooks::Call(AIHooks::forceLevelFail);
    }
    KillAI();
    if (myAIBaseScript) myAIBaseScript->KillAI();
    SetEnabled(false);
}

void HealthScript::PlayDeathSound() {
    AudioSource* voice = gameObject().GetComponent<AudioSource>();
    const AudioManager* sounds = AudioManager::instance.get();
    if (!voice || !voice->isActiveAndEnabled() || !sounds || sounds->EnemyDeathSound.empty()) return;
    const auto& clips = sounds->EnemyDeathSound;
    // Using the result as an index relies on Range leaving out its upper bound; the empty list was
    // turned away above, so there is at least one clip to pick.
    voice->PlayOneShot(clips[size_t(Random::Range(0, int(clips.size())))], kDeathSoundVolume);
}

// A grenade or a health pack, more likely on later levels: 10 % on the first, 90 % from the fifth on.
void HealthScript::CampaignDrops() {
    // With no level hook installed this counts as level 1, the lowest chance.
    const int level = AIHooks::campaignLevel ? AIHooks::campaignLevel() : 1;
    // `keep` is the chance of dropping nothing. On level 3 it is 0.9 - 0.4 = 0.5, so half the
    // deaths drop something, a quarter grenades and a quarter health; the floor of 0.1 is reached
    // on level 5.
    const float keep = Mathf::Max(0.9f - 0.2f * float(level - 1), 0.1f);
    if (Random::value() <= keep) return;
    if (Random::value() <= 0.5f)
        AIHooks::Call(AIHooks::dropGrenade, transform());
    else
        AIHooks::Call(AIHooks::dropHealth, transform());
}

void HealthScript::KillAI() {
    // The method ends by disabling the component, so a second call stops here and the spawner and
    // the kill hook are not told twice.
    if (!enabled()) return;
    dead = true;
    // The bodies must leave kinematic mode before the push below, since a kinematic body ignores
    // forces.
    for (const Ref<Rigidbody>& body : rigidbodies)
        if (body) body->SetIsKinematic(false);
    for (const Ref<Collider>& collider : collidersToEnable)
        if (collider) collider->SetEnabled(true);
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT && _hitCollider) {
        if (Rigidbody* part = _hitCollider->attachedRigidbody())
            part->AddForceAtPosition(transform().forward() * -kDeathPush, _hit.point, ForceMode::Impulse);
    }
    // Told while the object is still active; CampaignDeath may switch it off on the next line.
    if (spawner) spawner(*this);
    if (!MultiPlayerManager::Instance && !isAllied) CampaignDeath();
    if (BloodParticle && PlayerPrefs::GetInt("BloodEffect") == 1) BloodParticle->SetActive(true);
    if (rotateToAimGunScript) rotateToAimGunScript->SetEnabled(false);
    if (!animator || useDeathAnimation)
        gameObject().SendMessage("PlayDeathAnimation", {}, SendMessageOptions::DontRequireReceiver);
    else
        animator->SetEnabled(false);
    // The animator is disabled on the ragdoll path because it would otherwise keep posing the
    // bones against the physics.
    if (gunScript) gunScript->SetEnabled(false);
    SetEnabled(false);
}

void HealthScript::CampaignDeath() {
    AIHooks::Call(AIHooks::onEnemyKilled);
    gameObject().tag = "Untagged";
    ChangeTagsRecursively(animator ? animator->transform() : transform(), "Untagged");
    if (auto* agent = gameObject().GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    if (myTargetScript) myTargetScript->SetEnabled(false);
    if (auto* animation = gameObject().GetComponent<AnimationScript>()) animation->SetEnabled(false);
    // The core's death tells the body parts ("OnAIDeath") while the object can still hear it.
    if (myAIBaseScript) myAIBaseScript->KillAI();
    gameObject().SetActive(false);
}

void HealthScript::ChangeTagsRecursively(Transform& parentTransform, const std::string& newTag) {
    parentTransform.gameObject().tag = newTag;
    // The boxes are gathered first and destroyed afterwards, so the object's component list is not
    // changed while it is being searched. Only components go, so the child count stays steady for
    // the recursion.
    std::vector<HitBox*> boxes;
    parentTransform.gameObject().GetComponents<HitBox>(boxes);
    for (HitBox* box : boxes)
        Object::Destroy(box);
    for (int i = 0; i < parentTransform.childCount(); ++i)
        ChangeTagsRecursively(*parentTransform.GetChild(i), newTag);
}

}  // namespace CombatAI
