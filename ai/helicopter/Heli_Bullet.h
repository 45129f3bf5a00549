#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class HeliShotPool;
class Rigidbody;

/// One bullet or missile of the helicopter: it flies straight along its forward, casting ahead each frame;
/// what it strikes first is hurt (only the player, and only through the collider it struck), pushed and
/// marked with an impact; it goes 0.5 s after striking, or at the end of its life time. It comes from the
/// helicopter's pool and goes back to it.
class Heli_Bullet : public Behaviour {
public:
    /// Units per second.
    float speed = 1000.0f;
    /// Layers it can strike.
    int layerMask = Physics::DefaultRaycastLayers;
    /// Seconds before it goes unless it struck something.
    float maxLifeTime = 3.0f;
    /// Damage to the player it strikes.
    float damage = 16.0f;
    /// Impulse on a struck rigid body.
    float bulletForce = 100.0f;
    /// The effect on objects tagged `hitEffectTag`, and on anything else; templates of the pool.
    std::string hitEffect;
    float hitEffectDestroyTime = 1.0f;
    std::string hitEffectTag = "HitBox";
    std::string missEffect;
    float missEffectDestroyTime = 1.0f;
    float timeToDestroyAfterHitting = 0.5f;
    /// Objects of this tag are never hurt.
    std::string friendlyTag;
    /// The last strike.
    RaycastHit hit;
    Ref<Transform> myTransform;
    /// Where it returns and where its effects come from (set by the pool).
    Ref<HeliShotPool> pool;

    /// Homing: turns toward its target at this rate (spherical, per second) and goes off within
    /// `minDistToDetonate` of it. Off unless a target is given.
    float homingTrackingSpeed = 3.0f;
    float minDistToDetonate = 0.5f;
    void SetAsHoming(Transform* homingTarget) { homing = homingTarget; }
    void SetDistToDetonate(float distance) { minDistToDetonate = distance; }

    /// It has struck and moves no more.
    bool struck() const { return hasStruck; }

    void OnEnable() override;
    void Update() override;

private:
    void Move(float step);
    void Impact();
    void ShowEffect(const std::string& effect, const Vector3& at, const Quaternion& facing, float lifeTime);
    void PushStruckBody();
    void Finish();
    bool Home(float dt);
    void Detonate();

    float age = 0.0f;
    float sinceStrike = 0.0f;
    bool hasStruck = false;
    bool pushed = false;
    Ref<Rigidbody> struckBody;
    Ref<Transform> homing;
};
