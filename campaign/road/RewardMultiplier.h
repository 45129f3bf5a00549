#pragma once
#include "platform/core/Behaviour.h"

/// One zone of the reward bar: the multiple the level's reward is shown at while the needle is on it.
class RewardMultiplier : public Behaviour {
public:
    float multiplier = 1.0f;
};
