/*
 * Walks the agent's own node list in a loop, one cycle choosing a node and later ones testing for
 * arrival. The list is read afresh at each choice, so it may change during a patrol.
 */
#include "ai/behaviours/Patrol.h"

#include "ai/core/BaseScript.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void Patrol::SetPatrolNodeDistSquared() {
    if (const BaseScript* agent = baseScript.get())
        patrolNodeDistSquared = agent->closeEnoughToPatrolNodeDist * agent->closeEnoughToPatrolNodeDist;
}

void Patrol::AICycle() {
    const BaseScript* agent = baseScript.get();
    if (!agent || agent->patrolNodes.empty()) return;
    if (!haveAPatrolTarget) {
        SetPatrolNodeDistSquared();
        const int count = int(agent->patrolNodes.size());
        // A list that has become shorter can leave the index past its end; 4 with three nodes
        // starts again at 0.
        if (currentPatrolIndex >= count) currentPatrolIndex = 0;
        if (const Transform* node = agent->patrolNodes[std::size_t(currentPatrolIndex)].get())
            targetVector = node->position();
        // With three nodes the index runs 0, 1, 2, 0.
        currentPatrolIndex = (currentPatrolIndex + 1) % count;
        haveAPatrolTarget = true;
        clock.Restart();
        return;
    }
    const bool near = (myTransform->position() - targetVector).sqrMagnitude() < patrolNodeDistSquared;
    // A node that cannot be reached is given up after the timeout, so the patrol goes on to the
    // next.
    if (near || clock.GaveUp(CycleTime(), kArrivalTimeout)) haveAPatrolTarget = false;
}

}  // namespace CombatAI
