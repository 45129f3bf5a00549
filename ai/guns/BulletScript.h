#pragma once
#include <string>

#include "ai/guns/ShooterRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class Rigidbody;
class Transform;

namespace CombatAI {

/// A soldier's bullet: one ray per frame along its flight (no physics body), the damage of its game mode
/// to what it strikes, then a short stay before it goes back to the pool. A homing bullet (a rocket)
/// turns toward its target and bursts near it.
class BulletScript : public Behaviour {
public:
    /// The shooter, copied at each shot.
    ShooterRecord shooter;
    std::string damageMethodName = "Damage";
    /// m/s.
    float speed = 1000.0f;
    int layerMask = Physics::DefaultRaycastLayers;
    float maxLifeTime = 3.0f;
    /// The template's damage; the damage of a shot is set by mode when it is launched.
    float damage = 16.0f;
    /// The template's own damage, kept when the copy wakes (a pooled copy's `damage` changes each shot).
    float templateDamage = 16.0f;
    float bulletForce = 100.0f;
    /// What shows where the bullet strikes an object tagged `hitEffectTag` (and where a rocket bursts), and
    /// for how long; template names handed out by the shot pool (none by default).
    std::string hitEffect;
    float hitEffectDestroyTime = 1.0f;
    std::string hitEffectTag = "HitBox";
    /// What shows where it strikes anything else, facing out of the surface.
    std::string missEffect;
    float missEffectDestroyTime = 1.0f;
    float timeToDestroyAfterHitting = 0.5f;
    /// Objects of this tag are friends: no damage to them.
    std::string friendlyTag;
    Ref<Transform> target;
    float homingTrackingSpeed = 3.0f;
    float minDistToDetonate = 0.5f;
    float minDistToDetonateSqr = 0.25f;
    /// The last hit.
    RaycastHit hit;

    const MessageTable& Messages() const override;
    void Awake() override { templateDamage = damage; }
    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// Sends the bullet off from where it stands with `shotDamage` (a gun's hand-out): the first ray is
    /// cast at once and the lifetime starts.
    void Launch(float shotDamage);
    void SetAsHoming(Ref<Transform> t) { target = t; }
    void SetDistToDetonate(float d) { minDistToDetonateSqr = d * d; }
    /// One flight step of `distance` metres (the frame's); true when it struck something.
    bool Move(float distance);
    bool HasStruck() const { return phase != Phase::Flying; }
    /// Back to the pool (or gone, for a bullet made on its own).
    void Retire();

private:
    enum class Phase { Flying, Struck, Settling };
    void Strike();
    void ApplyDamage();
    void PushStruckBody();
    void Expire();
    void Burst();
    void ShowEffect(const std::string& effect, const Vector3& at, const Quaternion& facing, float seconds);
    Phase phase = Phase::Flying;
    bool launched = false;
    // The flight's and the stay's ends, on the game clock: per-frame checks rather than timed calls, since
    // hundreds of bullets come and go each second.
    double expireAt = 0.0;
    double retireAt = 0.0;
    Vector3 struckDirection;
    Ref<Rigidbody> struckBody;
};

}  // namespace CombatAI
