#pragma once
#include "platform/core/Behaviour.h"

/// A ladder's trigger: the player inside climbs (the motor moves it by the view pitch).
class Ladder : public Behaviour {
public:
    bool playClimbingAudio = true;

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
