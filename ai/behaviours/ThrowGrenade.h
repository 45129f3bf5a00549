#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"
#include "platform/core/GameObject.h"

namespace CombatAI {

/// Throws the grenade the agent was handed at its target position.
class ThrowGrenade : public CustomAIBehaviour {
public:
    /// The grenade while it is in the hand.
    Ref<GameObject> currentGrenade;

    void Initiate() override;

protected:
    void LeaveBehaviour() override;

private:
    Routine Throw();
};

}  // namespace CombatAI
