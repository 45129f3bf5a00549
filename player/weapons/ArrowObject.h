#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class BoxCollider;
class Collider;
class GameObject;
class Renderer;
class Rigidbody;

/// An arrow-type projectile: it flies nose first, sticks in what it hits (moving with a physics body),
/// hurts it, becomes a pickup while it stays, drops when what it stuck in goes away, and goes back to its
/// ring after `waitDuration`.
class ArrowObject : public Behaviour {
public:
    /// The shared impact feedback (spark, blood, dust by surface), as a melee hit shows it; none by default.
    using ImpactHook = void (*)(Collider& collider, const Vector3& point, const Vector3& normal);
    static ImpactHook impactEffects;

    Rigidbody* myRigidbody = nullptr;
    Renderer* myMeshRenderer = nullptr;
    BoxCollider* myBoxCol = nullptr;
    /// The pickup that lets the player collect a stuck arrow (switched on only while stuck).
    Behaviour* AmmoPickupComponent = nullptr;
    bool hit = false;
    bool falling = false;
    float damage = 50, damageAdd = 50, force = 2, damageAddAmt = 0;
    float hitTime = 0, startTime = 0;
    /// Seconds a stuck arrow stays before it goes back to its ring.
    float waitDuration = 30;
    int objectPoolIndex = 0;
    Ref<Collider> hitCol;
    Ref<GameObject> emptyObject;
    Vector3 scale = Vector3(1, 1, 1);
    Vector3 initialColSize = Vector3(0.05f, 0.05f, 0.6f);
    RaycastHit arrowRayHit;
    /// Look-ahead of the flight ray, grown by the launch strength.
    float hitCheckDist = 0.5f;
    int rayMask = Physics::DefaultRaycastLayers;
    /// The launch strength (the bow's hold fraction, 0..1).
    float velFactor = 0;
    /// Seconds after launch before the arrow shows (it starts inside the camera's near plane).
    float visibleDelay = 0;

    void Awake() override;
    /// Starts a flight; the shot then sets the bonus damage, strength, ring and visible delay.
    void InitializeProjectile();
    void Update() override;

private:
    void Fly();
    void Stick(const RaycastHit& where);
    void Damage(GameObject& target, Transform& part);
    void Drop();
    void Recycle();
};
