#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

class Transform;

/// Small authored components of the gameplay scenes: each does one thing to its own object.
namespace Environment {

/// Turns by `Rotation` degrees in its own axes every frame (a rotor, a radar dish; not scaled by time).
class StaticRotation : public Behaviour {
public:
    Vector3 Rotation;
    void Update() override;
};

/// Faces `target` after each frame's updates.
class LookAt : public Behaviour {
public:
    Ref<Transform> target;
    void LateUpdate() override;
};

/// When enabled, drops to the ground straight below it (within 100 units on `groundLayer`).
class SetPosition : public Behaviour {
public:
    static constexpr float kReach = 100.0f;
    int groundLayer = Physics::DefaultRaycastLayers;
    void OnEnable() override;
};

/// The top-down map camera: stands high over the player; until it has him it looks him up by the tag
/// "Player" (and stays where it is meanwhile).
class MiniCamera : public Behaviour {
public:
    static constexpr float kHeight = 480.0f;
    Ref<Transform> Player;
    void LateUpdate() override;
};

/// Circles `center` about `axis` at `radius`, easing its distance back to the radius.
class RotateAround : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<Transform> center;
    Vector3 axis = Vector3::up;
    Vector3 desiredPosition;
    float radius = 2.0f;
    float radiusSpeed = 0.5f;
    float rotationSpeed = 80.0f;
    void Start() override;
    void Update() override;
};

}  // namespace Environment
