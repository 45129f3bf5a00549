#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// The tactical combat behaviour: closes in on the target and holds once near and in sight.
class Cover : public CustomAIBehaviour {
public:
    float maxTimeInCover = 10.0f;
    float minTimeInCover = 5.0f;
    bool foundDynamicCover = false;
    /// Squared hold distance (the agent's, squared at start).
    float minDistToTargetIfNotInCover = 5.0f;
    float maxTimeTilNoCoverCharge = 3.0f;
    float timeTilNoCoverCharge = 0.0f;

    void Initiate() override;
    void AICycle() override;

protected:
    /// Leaves any cover held and gives the agent its stopping distance back.
    void LeaveBehaviour() override;
};

}  // namespace CombatAI
