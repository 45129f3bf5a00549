#include "ai/behaviours/InvestigateSound.h"

#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void InvestigateSound::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const BaseScript* agent = baseScript.get()) radiusToCallOffSearch = agent->radiusToCallOffSearch;
}

void InvestigateSound::AICycle() {
    const BaseScript* agent = baseScript.get();
    const NavmeshInterface* nav = navI.get();
    if (!agent || !nav) return;
    // Until the agent has been sent off, the path left is that of the walk it had before.
    const bool stillFar =
        !ordered || nav->PathPending() || nav->GetRemainingDistance() >= radiusToCallOffSearch;
    if (stillFar && !agent->engaging) {
        targetVector = agent->lastHeardNoisePos;
        ordered = true;
        return;
    }
    KillBehaviour();
}

}  // namespace CombatAI
