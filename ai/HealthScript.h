#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

class Animator;
class Collider;
class Rigidbody;
class Transform;

namespace CombatAI {

class BaseScript;
class SoundScript;
class TargetScript;

/// A soldier's or bot's health and shields: it takes damage, decides death and carries out what follows
/// (the campaign's kill and drops, the open matches' kill feed, tables and team scores, the ragdoll and
/// blood). In the bot matches it is also the bot's statistics record, which the match manager writes
/// before the bot is made and reads back when it kills or dies.
class HealthScript : public Behaviour {
public:
    /// Set on wake when the object's name contains "Ally".
    bool isAllied = false;
    /// Set at death; all damage is ignored afterwards.
    bool dead = false;
    /// Blood shown at death when blood is on.
    Ref<GameObject> BloodParticle;
    /// Team (1 or 2 in "TDM") and row in the match's statistics tables.
    int teamID = 2;
    int statIndex = 0;
    /// Display name in the tables and the kill feed.
    std::string nameEnemies;
    int kills = 0;
    int death = 0;
    int score = 0;
    /// The gun kind shown for this bot's kills (0 sniper rifle, 1 rifle).
    int gunID = 1;
    float health = 100.0f;
    float shields = 25.0f;
    /// Replaced on wake by `shields`.
    float maxShields = 10.0f;
    /// Shields absorb damage before health.
    bool shieldsBlockDamage = false;
    /// Delay after a hit before shields regenerate (s), and its countdown.
    float timeBeforeShieldRegen = 5.0f;
    float currentTimeBeforeShieldRegen = 0.0f;
    /// Shield points per second.
    float shieldRegenRate = 10.0f;
    Ref<TargetScript> myTargetScript;
    Ref<BaseScript> myAIBaseScript;
    /// Voice calls; a sibling, found on wake.
    Ref<SoundScript> soundScript;
    /// The dropped-gun component, switched on at a campaign death.
    Ref<Behaviour> dropWeapon;
    /// Ragdoll bodies (made dynamic at death) and colliders (switched on at death).
    std::vector<Ref<Rigidbody>> rigidbodies;
    std::vector<Ref<Collider>> collidersToEnable;
    /// Switched off at death.
    Ref<Behaviour> rotateToAimGunScript;
    /// Switched off at death unless a death animation is used.
    Ref<Animator> animator;
    /// The agent's gun, switched off at death.
    Ref<Behaviour> gunScript;
    /// The once-per-frame guard of single-hit damage.
    bool beenHitYetThisFrame = false;
    /// The last hit by the player's weapon, and its collider (the hit record's may be gone).
    RaycastHit _hit;
    Ref<Collider> _hitCollider;
    /// Told when this agent dies, by the timed spawner that made it.
    std::function<void(HealthScript&)> spawner;
    /// Zone-test scratch: x + 56, z + 66, the zone radius × 0.0087.
    float temp = 0.0f;
    float temp1 = 0.0f;
    float temp3 = 0.0f;
    /// The open matches' death bookkeeping runs once.
    bool once = true;
    /// Damage above which a stagger may start.
    float staggerThreshhold = 1.0f;
    bool canStagger = false;
    float staggerOdds = 0.5f;
    float timeTillNextStagger = 1.0f;
    float timeBetweenNextStaggers = 1.0f;
    /// Sends "PlayDeathAnimation" instead of ragdolling.
    bool useDeathAnimation = false;

    /// A hit by the player's weapon (through a hit box), or a Sniper level's enemy bullet.
    void Damage(float damage, const RaycastHit& hit);
    /// Plain damage (explosions and the like); in an open match it counts as the player's.
    void Damage(float damage);
    /// A bot's bullet in an open match: the shooter and its statistics. `shooter` may be null (gone).
    void Damage(HealthScript* shooter, float damage, int teamID1, int statIndex1,
                const std::string& nameEnemies1, int kills1, int death1, int score1, int gunID1);
    /// Damage at most once per frame (several hit boxes caught by one blast).
    void SingleHitBoxDamage(float damage);
    void ReduceHealthAndShields(float damage);
    /// What follows a death, by mode; then the agent dies.
    void DeathCheck();
    /// Death itself: ragdoll, the campaign's kill report, blood; once, while enabled.
    void KillAI();
    /// Retags a hierarchy and strips its hit boxes (the dead are no target).
    static void ChangeTagsRecursively(Transform& parentTransform, const std::string& newTag);
    /// One tick of the battle-royale zone (every 1.2 s in "BR").
    void ZoneDamage();

    void Awake() override;
    void Update() override;
    const MessageTable& Messages() const override;

private:
    void TakeHit(float damage);
    void RegenerateShields();
    void Deactivate();
    void CreditPlayerKill();
    void CreditBotKill(HealthScript* shooter, int teamID1, int statIndex1, const std::string& nameEnemies1,
                       int kills1, int death1, int score1, int gunID1);
    void CampaignDrops();
    void PlayDeathSound();
    void CampaignDeath();

    std::int64_t singleHitFrame = -1;
};

}  // namespace CombatAI
