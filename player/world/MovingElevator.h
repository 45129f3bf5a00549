#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Transform;

/// A lift going up and down between where it starts and a mark above; the player rides it.
class MovingElevator : public Behaviour {
public:
    /// The top of the run; the bottom is the start position.
    Ref<Transform> pointB;
    Vector3 pointA;
    /// Metres per sixtieth of a second, and the current way (±1).
    float speed = 1.0f;
    float direction = 1.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
};
