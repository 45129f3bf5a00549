/*
 * Counts the watched agents near the object on a fixed cycle and writes the resulting priority
 * into the TargetScript, then has the controller rebuild the enemy lists if the object counts as a
 * target.
 */
#include "ai/spawners/AdjustPriorityScript.h"

#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace CombatAI {

void AdjustPriorityScript::Awake() {
    if (!targetScript) targetScript = GetComponent<TargetScript>();
    if (teamNumbersToLookFor.empty() && targetScript) teamNumbersToLookFor = {targetScript->myTeamID};
    // Computes the squared radius that Recount compares; changing the plain field later has no
    // effect without this call.
    SetRadiusToIncrease(radiusToIncreasePriority);
}

void AdjustPriorityScript::Update() {
    // Assault soldiers only ever hunt the player.
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT) return;
    curCycleTime -= Time::deltaTime;
    if (curCycleTime > 0.0f) return;
    curCycleTime = cycleTime;
    Recount();
}

void AdjustPriorityScript::Recount() {
    ControllerScript* controller = ControllerScript::currentController.get();
    TargetScript* target = targetScript.get();
    if (!controller || !target) return;
    controller->GetCurrentAIsWithIDs(teamNumbersToLookFor, agents);
    // Starting at -1 with the default step of 2, one agent near gives 1, two give 3 and three give
    // 5.
    newPriority = -1.0f;
    const Vector3 here = transform().position();
    for (const Ref<Transform>& agent : agents)
        if (agent && (agent->position() - here).sqrMagnitude() <= radiusSquared)
            newPriority += amountToIncreasePerTargetFound;
    target->targetPriority = newPriority;
    if (newPriority >= 1.0f) controller->UpdateAllEnemiesEnemyLists();
}

}  // namespace CombatAI
