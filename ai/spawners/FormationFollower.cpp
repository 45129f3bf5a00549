/*
 * Turns a captain's orders into tactical behaviours. Each order adds a fresh component to the
 * soldier, makes it the current tactic of its BaseScript and then hands it the position or nodes
 * to use. The references stored along the way let EndOrders find that component again and kill it.
 */
#include "ai/spawners/FormationFollower.h"

#include "ai/behaviours/FlankBehaviour.h"
#include "ai/behaviours/SuppressBehaviour.h"
#include "ai/core/BaseScript.h"
#include "platform/core/GameObject.h"

namespace CombatAI {

void FormationFollower::Awake() {
    if (!baseScript) baseScript = GetComponent<BaseScript>();
}

void FormationFollower::Suppress(Ref<Transform> t) {
    auto& behaviour = gameObject().AddComponent<SuppressBehaviour>();
    suppressBehave = &behaviour;
    if (baseScript) baseScript->SetTacticalBehaviour(&behaviour);
    behaviour.SetTransformPos(t);
}

void FormationFollower::Flank(const std::vector<Ref<Transform>>& t) {
    auto& behaviour = gameObject().AddComponent<FlankBehaviour>();
    flankBehave = &behaviour;
    if (baseScript) baseScript->SetTacticalBehaviour(&behaviour);
    behaviour.SetNodes(t);
}

void FormationFollower::EndOrders() {
    // One call ends at most one order: with both references set, the suppressing one stays until a
    // second call.
    if (FlankBehaviour* flank = flankBehave.get()) {
        flankBehave = nullptr;
        flank->KillBehaviour();
    } else if (SuppressBehaviour* suppress = suppressBehave.get()) {
        suppressBehave = nullptr;
        suppress->KillBehaviour();
    }
}

}  // namespace CombatAI
