#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Runs from a grenade that landed near the agent, and gives up after a while.
class RunAwayFromGrenade : public CustomAIBehaviour {
public:
    float timeToGiveUp = 3.0f;

    void Initiate() override;
    void AICycle() override;
};

}  // namespace CombatAI
