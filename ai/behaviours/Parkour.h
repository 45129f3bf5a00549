#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"
#include "ai/navigation/TacticalNavLink.h"

namespace CombatAI {

/// Crosses the navigation link the agent stands on with the link's vault or leap.
class Parkour : public CustomAIBehaviour {
public:
    Ref<TacticalNavLink> linkObj;
    bool started = false;
    /// How long the move over the link takes (s).
    float crossingTime = 1.5f;

    void Initiate() override;
    void EachFrame() override;

protected:
    /// Puts the agent at the link's far end.
    void LeaveBehaviour() override;

private:
    float crossed = 0.0f;
};

}  // namespace CombatAI
