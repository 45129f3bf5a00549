#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Charges the target (or goes to the key transform); holds and fires once near with a clear line.
class ChargeTarget : public CustomAIBehaviour {
public:
    /// Squared hold distance (the agent's, squared at start).
    float minDistToTargetIfNotInCover = 5.0f;

    void Initiate() override;
    void AICycle() override;
};

}  // namespace CombatAI
