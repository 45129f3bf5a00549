#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class Transform;
class WeaponEffects;

/// The kill camera's fake gun: on game time it sprays shots about the target, each leaving the impact
/// of what it struck; a shot that strikes nothing leaves the muzzle as it was.
class FakeFire : public Behaviour {
public:
    Ref<Transform> target;
    int layerMask = Physics::DefaultRaycastLayers;
    RaycastHit hit;
    Quaternion fireRotation;
    float fireRate = 20.0f;
    /// Spray half-angle, degrees.
    float inaccuracy = 3.5f;
    /// Game time of the next shot.
    float nextTimeToFire = 0.0f;
    /// The impacts are shown by these effects (the player's when unset).
    Ref<WeaponEffects> effects;

    void FixedUpdate() override;

private:
    void Fire();
};
