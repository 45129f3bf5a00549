/*
 * Fixes one escape point when set up, then only checks in each cycle whether to stop: time is up,
 * the grenade is gone, or the point is nearly reached.
 */
#include "ai/behaviours/RunAwayFromGrenade.h"

#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void RunAwayFromGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    const BaseScript* agent = baseScript.get();
    if (!agent || !agent->transformToRunFrom || !myTransform) return;
    // Away from the grenade, as far as the warning says.
    const Vector3 own = myTransform->position();
    Vector3 away = own - agent->transformToRunFrom->position();
    away.y = 0.0f;
    // An agent right on top of the grenade has no direction to normalise, so it backs away from
    // its facing instead.
    away = away.sqrMagnitude() > 1e-6f ? away.normalized() : myTransform->forward() * -1.0f;
    targetVector = own + away * agent->distToRunFromGrenades;
}

void RunAwayFromGrenade::AICycle() {
    const BaseScript* agent = baseScript.get();
    const NavmeshInterface* nav = navI.get();
    if (!agent || !nav) return;
    // The distance left counts only once a path is ready.
    const bool safe = !nav->PathPending() && nav->HasPath() && nav->GetRemainingDistance() < 1.0f;
    if (timeToGiveUp < 0.0f || !agent->transformToRunFrom || safe) {
        KillBehaviour();
        return;
    }
    // The limit is tested before the subtraction: with 3 s and cycles of 1 s, the fifth cycle ends
    // the run.
    timeToGiveUp -= CycleTime();
}

}  // namespace CombatAI
