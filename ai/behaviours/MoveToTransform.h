#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Walks to the agent's key transform while it has one.
class MoveToTransform : public CustomAIBehaviour {
public:
    void AICycle() override;
};

}  // namespace CombatAI
