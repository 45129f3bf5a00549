#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Goes to where the agent last heard something, and ends there or once it engages.
class InvestigateSound : public CustomAIBehaviour {
public:
    float radiusToCallOffSearch = 5.0f;

    void Initiate() override;
    void AICycle() override;

private:
    bool ordered = false;
};

}  // namespace CombatAI
