/*
 * Counts a wait down in Update, changes the target's team if it still exists, then disables itself
 * so that it acts once.
 */
#include "ai/spawners/TeamChanger.h"

#include "ai/senses/TargetScript.h"
#include "platform/time/Time.h"

namespace CombatAI {

void TeamChanger::Update() {
    timeToWait -= Time::deltaTime;
    if (timeToWait >= 0.0f) return;
    if (TargetScript* target = targetScriptToChange.get()) target->SetNewTeam(newTeam);
    SetEnabled(false);
}

}  // namespace CombatAI
