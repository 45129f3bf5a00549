/*
 * Copies the agent's cover settings at start, steers by the shared hold rule each cycle, and gives
 * back the cover held when the behaviour ends.
 */
#include "ai/behaviours/Cover.h"

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/cover/CoverNodeScript.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void Cover::Initiate() {
    CustomAIBehaviour::Initiate();
    const BaseScript* agent = baseScript.get();
    if (!agent) return;
    maxTimeInCover = agent->maxTimeInCover;
    minTimeInCover = agent->minTimeInCover;
    // Squared to match the squared length in `HoldOrCloseIn`: a distance of 5 is kept as 25.
    minDistToTargetIfNotInCover = agent->minDistToTargetIfNotInCover * agent->minDistToTargetIfNotInCover;
    timeTilNoCoverCharge = maxTimeTilNoCoverCharge;
}

void Cover::AICycle() {
    Vector3 target;
    if (baseScript && TargetPosition(target))
        targetVector = HoldOrCloseIn(target, minDistToTargetIfNotInCover);
}

// Cover is either a node, freed by clearing its occupied mark, or a dynamic spot, which the
// controller drops by position. The node is checked first, and the flag is cleared at the end so a
// reused behaviour doesn't release an old spot.
void Cover::LeaveBehaviour() {
    BaseScript* agent = baseScript.get();
    if (!agent) return;
    if (CoverNodeScript* node = agent->currentCoverNodeScript.get()) {
        node->setOccupied(false);
        agent->currentCoverNodeScript = nullptr;
    } else if (foundDynamicCover) {
        if (ControllerScript* controller = ControllerScript::currentController.get())
            controller->RemoveACoverSpot(agent->currentCoverNodePos);
    }
    agent->inCover = false;
    agent->SetOrigStoppingDistance();
    foundDynamicCover = false;
}

}  // namespace CombatAI
