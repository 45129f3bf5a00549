/*
 * Runs a timed check that either looks for a captain or, while a command is running, watches for
 * the enemies to leave. Enemies are looked for around the defending start, captains around the
 * attacking one.
 */
#include "ai/spawners/CommandCenter.h"

#include "ai/core/ControllerScript.h"
#include "ai/spawners/CaptainScript.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace CombatAI {

void CommandCenter::Update() {
    timeTillNextCheck -= Time::deltaTime;
    if (timeTillNextCheck >= 0.0f) return;
    if (!currentlyCommanding) {
        TryToStartCommand();
    } else if (!EnemiesInArea()) {
        EndCommand();
    }
    timeTillNextCheck = checkInterval;
}

bool CommandCenter::EnemiesInArea() const {
    const ControllerScript* controller = ControllerScript::currentController.get();
    // A missing controller or defending start counts as no enemies, so it also ends a command
    // already running.
    if (!controller || !defendingStartingPos) return false;
    return controller->TargetOnTeamsInRadius(targetTeams, targetAreaRadius, defendingStartingPos->position());
}

void CommandCenter::TryToStartCommand() {
    const ControllerScript* controller = ControllerScript::currentController.get();
    if (!controller || !attackingStartingPos || !EnemiesInArea()) return;
    controller->GetCurrentAIsWithinRadius(commandTeams, commandAreaRadius, attackingStartingPos->position(),
                                          nearAgents);
    for (const Ref<Transform>& agent : nearAgents) {
        if (!agent) continue;
        CaptainScript* captain = agent->gameObject().GetComponent<CaptainScript>();
        // A captain who refuses does not stop the search; the flag is set only once one accepts,
        // so otherwise the next check tries again.
        if (captain && captain->AskForCaptain(*this, flankingRoutes, suppressingPositions)) {
            currentCaptain = captain;
            currentlyCommanding = true;
            return;
        }
    }
}

void CommandCenter::EndCommand() {
    currentlyCommanding = false;
    if (CaptainScript* captain = currentCaptain.get()) captain->EndOrders();
}

}  // namespace CombatAI
