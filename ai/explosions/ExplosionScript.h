#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class Collider;
class FPSPlayer;
class GameObject;
class ParticleSystem;
class Rigidbody;

namespace CombatAI {

/// The blast of a soldier's grenade or of a barrel: the scene's reused explosion effect at its centre, the
/// full damage to the player when a clear line joins them, a throw for the rigid bodies around it; the
/// object goes after `explosionTime`. Soldiers are not hurt by it.
class ExplosionScript : public Behaviour {
public:
    std::string damageMethodName = "Damage";
    float explosionRadius = 5.0f;
    float explosionPower = 10.0f;
    float upwardsPower = 10.0f;
    float damage = 200.0f;
    /// What shields from the blast.
    int layerMask = Physics::DefaultRaycastLayers;
    /// Seconds the explosion object lives.
    float explosionTime = 5.0f;
    /// Kept for the authored data; the damage is the same at every distance.
    bool scaleDamageByDistance = true;
    bool showBlastRadius = false;
    bool shouldDoSingleHitboxDamage = false;
    /// The effect object (found under the scene's "FPS Effects" when unset).
    Ref<GameObject> explosion;
    Ref<GameObject> explosionObj;
    Ref<ParticleSystem> partSys;

    void Awake() override;
    void OnDisable() override;

    /// Moves the reused effect to `position` and has each of its particle systems give one burst.
    void ExplosionEffect(const Vector3& position);

    /// The players the last blast hurt.
    const std::vector<Ref<FPSPlayer>>& HurtPlayers() const { return hurtPlayers; }

private:
    Routine Go();
    void Blast(const Vector3& centre);
    bool Shielded(const Collider& collider, const Vector3& centre);
    void FindEffect();
    std::vector<Collider*> inRange;
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<FPSPlayer>> hurtPlayers;
    std::vector<ParticleSystem*> effectParts;
    RaycastHit lineHit;
};

}  // namespace CombatAI
