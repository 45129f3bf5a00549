#pragma once
#include "ai/behaviours/CustomAIBehaviour.h"

namespace CombatAI {

/// Walks the agent's patrol nodes in order, round and round.
class Patrol : public CustomAIBehaviour {
public:
    bool haveAPatrolTarget = false;
    int currentPatrolIndex = 0;
    float patrolNodeDistSquared = 25.0f;

    void SetPatrolNodeDistSquared();
    void AICycle() override;

private:
    ArrivalClock clock;
};

}  // namespace CombatAI
