#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Moves between points at a distance from the target, waiting a little at each.
class Skirmish : public CustomAIBehaviour {
public:
    float minDistFromTarget = 7.0f;
    float maxDistFromTarget = 20.0f;
    bool canCrossBehindTarget = true;
    float maxTimeToWaitAtEachPoint = 3.0f;
    bool haveADestTarget = false;
    int framesUntilCanReachObject = 0;
    float timeLeftAtThisPoint = 0.0f;

    void Initiate() override;
    void AICycle() override;
    /// A point about the target to move to next.
    Vector3 GetNewDestTarget(const Transform* target);

protected:
    void LeaveBehaviour() override { haveADestTarget = false; }

private:
    ArrivalClock clock;
};

}  // namespace CombatAI
