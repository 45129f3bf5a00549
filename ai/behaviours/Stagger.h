#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Staggers back from a hit (when there is room behind), then fights on.
class Stagger : public CustomAIBehaviour {
public:
    void Initiate() override;

protected:
    void LeaveBehaviour() override;

private:
    Routine Stumble();
};

}  // namespace CombatAI
