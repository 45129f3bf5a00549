#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class AI;
class RemoveBody;
class Rigidbody;
class Transform;

/// The health of one of the kit's characters (layer 13): damage, one retaliation against its first real
/// attacker, the backstab, slow motion on a kill, and death as a dead body or a ragdoll. It takes damage
/// only while its AI runs.
class CharacterDamage : public Behaviour {
public:
    /// A melee hit from behind costs this many times its damage.
    static constexpr float kBackstabFactor = 32.0f;
    /// A character retaliates once it has lost more than this share of its first hit points.
    static constexpr float kRetaliationShare = 0.35f;

    /// Raised once, at death.
    std::vector<std::function<void()>> onDie;
    /// The character's AI behaviour (a plain behaviour in tests of the hit routing).
    Ref<Behaviour> ai;
    Ref<RemoveBody> RemoveBodyComponent;
    float hitPoints = 100.0f;
    float initialHitPoints = 100.0f;
    float attackForce = 2.75f;
    /// The dropped gun: the pickup template, where the character holds its gun, the pickup made.
    std::string gunItem;
    Ref<GameObject> gunObj;
    Ref<GameObject> gunInst;
    Vector3 gunItemRotation{0.0f, 180.0f, 180.0f};
    /// Ragdoll bodies (kinematic while alive).
    std::vector<Ref<Rigidbody>> bodies;
    bool ragdollActive = false;
    bool ragdollState = false;
    /// The template of the body left behind, when the character does not fall as a ragdoll.
    std::string deadReplacement;
    bool dead = false;
    AudioClipRef dieSound;
    bool notParent = false;
    bool removeBody = true;
    float bodyStayTime = 15.0f;
    /// Seconds the dropped gun stays; below 0 it stays for good.
    float gunStayTime = -1.0f;
    float sloMoDeathChance = 0.0f;
    bool sloMoBackstab = true;
    float sloMoDeathTime = 0.9f;
    float sloMoBackstabTime = 0.9f;
    Vector3 attackerPos;
    Vector3 attackDir;
    bool explosionCheck = false;
    int raymask = 1 << 13;

    /// The character's AI when it is the kit's own.
    AI* Brain() const;
    bool AIEnabled() const { return ai && ai->enabled(); }

    void Awake() override;
    void Update() override;

    virtual void ApplyDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos,
                             Transform* attacker, bool isPlayer, bool isExplosion, Rigidbody* hitBody,
                             float bodyForce);
    /// Death as a dead body: the replacement takes the living pose and the blow, the gun falls.
    void Die();
    /// Death as a ragdoll: the character stops and falls where it stands.
    void RagDollDie();

private:
    void Retaliate(float damage, Transform* attacker, bool isPlayer, bool isExplosion);
    bool Backstab() const;
    void StartBulletTime(float duration) const;
    void LeaveTheLiving();
    void DropGun();
    void PushStruckBody(GameObject& body) const;
    Routine ApplyRagdollForce();

    bool ragdollApplied = false;
    Ref<Rigidbody> struckBody;
    float struckForce = 0.0f;
};
