#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Idle search: stays put without a target, goes for it once the path left is short.
class Search : public CustomAIBehaviour {
public:
    float radiusToCallOffSearch = 5.0f;

    void Initiate() override;
    void AICycle() override;
};

}  // namespace CombatAI
