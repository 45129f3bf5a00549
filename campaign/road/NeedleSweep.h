#pragma once
#include "platform/core/Behaviour.h"

/// Swings the reward bar's needle from end to end of the bar in real time (the complete screen may
/// stand at time scale 0); disabled, the needle stops where it is.
class NeedleSweep : public Behaviour {
public:
    float left = -300.0f;
    float right = 300.0f;
    /// Bar units per real second.
    float speed = 600.0f;

    void Update() override;

private:
    float direction = 1.0f;
};
