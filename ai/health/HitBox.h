#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class Rigidbody;

namespace CombatAI {

class HealthScript;

/// One body part with a collider (head, torso, a limb): it takes hits and passes them, multiplied, to
/// its agent's health.
class HitBox : public Behaviour {
public:
    /// The part's damage factor; above 1 marks a head-shot part.
    float damageMultiplyer = 1.0f;
    Vector3 addForceVector;
    /// The part's own body, found on wake.
    Ref<Rigidbody> myRigidBody;
    /// The health that takes this part's damage (the nearest one above when the scene sets none).
    Ref<HealthScript> myScript;
    bool canDoSingleHealthBoxDamage = true;
    /// The agent's team, copied on wake.
    int teamID = 0;
    /// The open matches' head-shot label shows once per part.
    bool onceHeadshot = true;
    Ref<GameObject> damageTextPrefab;
    AudioClipRef headShot;

    /// A hit by the player's weapon.
    void Damage(float damage, const RaycastHit& hit);
    /// Plain damage.
    void Damage(float damage);
    /// A bot's bullet in an open match, with the shooter's statistics unchanged.
    void Damage(HealthScript* shooter, float damage, int teamID1, int statIndex1,
                const std::string& nameEnemies1, int kills1, int death1, int score1, int gunID1);
    /// Blast damage, unmultiplied, at most once a frame per agent when allowed.
    void SingleHitBoxDamage(float damage);
    /// Counts damage this part took in the current frame.
    void StoreDamageTakenRecently(float d);
    /// The damage this part has taken in the current frame.
    float DamageTakenThisFrame() const;
    /// Pushes the part's body with `fv` one frame later.
    void AddForceVector(Vector3 fv);

    void Awake() override;

    /// The soldier a struck part belongs to: its hit box's health, else the nearest health above it. The
    /// first holds after the body has left the soldier's object to follow it on its own.
    static HealthScript* SoldierOf(const GameObject& part);

private:
    Routine PushNextFrame(Vector3 fv);

    float damageTakenThisFrame = 0.0f;
    std::int64_t damageFrame = -1;
};

}  // namespace CombatAI
