#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class BoxCollider;

/// A trigger on a ledge: the player inside is pulled up and over it, once.
class EdgeClimbTrigger : public Behaviour {
public:
    /// Upward velocity change per step.
    float upwardPullForce = 0.3f;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// A trigger that arms an edge-climb trigger when anything enters it.
class EdgeClimbTriggerActivate : public Behaviour {
public:
    Ref<BoxCollider> triggerToActivate;

    void OnTriggerEnter(Collider& other) override;
};
