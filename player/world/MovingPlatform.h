#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Transform;

/// A platform that slides back and forth along the (−1, 0, 1) diagonal between two marks; the player
/// rides it.
class MovingPlatform : public Behaviour {
public:
    /// The ends of the run, by their z.
    Ref<Transform> pointA;
    Ref<Transform> pointB;
    /// Metres per sixtieth of a second, and the current way (±1).
    float speed = 1.0f;
    float direction = 1.0f;

    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
};
