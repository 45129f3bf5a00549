#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Side-steps out of the target's line, when the side is clear.
class Dodge : public CustomAIBehaviour {
public:
    float myOrigStoppingDist = 0.0f;
    float origAcceleration = 0.0f;
    bool dodgeRight = false;

    void Initiate() override;
    void AICycle() override;

protected:
    void LeaveBehaviour() override;
    bool KeptForReuse() const override { return true; }
    void ClearForReuse() override { started = false; }

private:
    Routine DodgeMove(Vector3 goal);
    void Restore();
    bool started = false;
};

}  // namespace CombatAI
