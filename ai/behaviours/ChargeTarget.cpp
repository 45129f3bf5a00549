/*
 * Steers the agent to its key transform if it has one, else toward its target until the shared
 * hold rule stops it.
 */
#include "ai/behaviours/ChargeTarget.h"

#include "ai/core/BaseScript.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void ChargeTarget::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* agent = baseScript.get())
        minDistToTargetIfNotInCover = agent->minDistToTargetIfNotInCover * agent->minDistToTargetIfNotInCover;
}

// With neither a key transform nor a target, `targetVector` keeps its last value.
void ChargeTarget::AICycle() {
    const BaseScript* agent = baseScript.get();
    if (!agent) return;
    if (agent->keyTransform) {
        targetVector = agent->keyTransform->position();
        return;
    }
    Vector3 target;
    if (TargetPosition(target)) targetVector = HoldOrCloseIn(target, minDistToTargetIfNotInCover);
}

}  // namespace CombatAI
