/*
 * Holds the agent where it is while there is no target. With one, the destination is renewed only
 * when the path left is shorter than the call-off radius, so the agent nearly finishes one leg
 * before turning to the target's newer position.
 */
#include "ai/behaviours/Search.h"

#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void Search::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* agent = baseScript.get()) radiusToCallOffSearch = agent->radiusToCallOffSearch;
}

void Search::AICycle() {
    Vector3 target;
    if (!TargetPosition(target)) {
        if (myTransform) targetVector = myTransform->position();
        return;
    }
    const NavmeshInterface* nav = navI.get();
    if (nav && nav->GetRemainingDistance() < radiusToCallOffSearch) targetVector = target;
}

}  // namespace CombatAI
