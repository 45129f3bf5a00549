#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Rigidbody;

namespace Environment {

/// Holds its body at `Distance` from a connected point, with a spring toward gravity and damping of the
/// swing (a rope's link).
class DistanceJoint3D : public Behaviour {
public:
    Ref<Transform> ConnectedRigidbody;
    bool DetermineDistanceOnStart = true;
    float Distance = 0.0f;
    float Spring = 0.1f;
    float Damper = 5.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    Ref<Rigidbody> body;
};

}  // namespace Environment
