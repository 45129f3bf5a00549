/*
 * Visits the flank positions in list order, alternating between cycles that choose a node and
 * cycles that test whether it is reached. `haveANodeTarget` holds which of the two is due, and the
 * behaviour ends on the first choosing cycle after the list runs out.
 */
#include "ai/behaviours/FlankBehaviour.h"

#include "ai/core/BaseScript.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void FlankBehaviour::SetMinNodeDistSquared() {
    if (const BaseScript* agent = baseScript.get())
        minNodeDistSquared = agent->closeEnoughToPatrolNodeDist * agent->closeEnoughToPatrolNodeDist;
}

void FlankBehaviour::AICycle() {
    if (!myTransform) return;
    if (!haveANodeTarget) {
        if (currentPatrolIndex >= int(flankPositions.size())) {
            KillBehaviour();
            return;
        }
        SetMinNodeDistSquared();
        // An empty entry leaves the previous `targetVector` in place but still uses up its index.
        if (const Transform* node = flankPositions[std::size_t(currentPatrolIndex)].get())
            targetVector = node->position();
        ++currentPatrolIndex;
        haveANodeTarget = true;
        return;
    }
    // Squared lengths are compared to spare a square root: a node distance of 5 becomes a limit of
    // 25.
    if ((myTransform->position() - targetVector).sqrMagnitude() < minNodeDistSquared) haveANodeTarget = false;
}

}  // namespace CombatAI
