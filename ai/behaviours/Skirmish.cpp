/*
 * Alternates between walking to a random point around the target and pausing there.
 * `haveADestTarget` tells the two phases apart: arrival or a timeout clears it and draws a pause,
 * and a new point is chosen once that pause has run out. The limits are copied from the agent in
 * `Initiate`.
 */
#include "ai/behaviours/Skirmish.h"

#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

void Skirmish::Initiate() {
    CustomAIBehaviour::Initiate();
    const BaseScript* agent = baseScript.get();
    if (!agent) return;
    minDistFromTarget = agent->minSkirmishDistFromTarget;
    maxDistFromTarget = agent->maxSkirmishDistFromTarget;
    canCrossBehindTarget = agent->canCrossBehindTarget;
    maxTimeToWaitAtEachPoint = agent->maxTimeToWaitAtEachSkirmishPoint;
}

void Skirmish::AICycle() {
    const BaseScript* agent = baseScript.get();
    const NavmeshInterface* nav = navI.get();
    if (!agent || !nav) return;
    // Choosing a point sets the counter to 5 and the same cycle lowers it to 4, so arrival is
    // first tested in the sixth cycle after the choice.
    if (haveADestTarget && framesUntilCanReachObject < 0 && !agent->usingDynamicObject) {
        if (nav->ReachedDestination() || clock.GaveUp(CycleTime(), kArrivalTimeout)) {
            haveADestTarget = false;
            // A random share of the longest wait: 3 s and a draw of 0.5 give 1.5 s.
            timeLeftAtThisPoint = maxTimeToWaitAtEachPoint * Random::value();
        }
    }
    if (!haveADestTarget && timeLeftAtThisPoint <= 0.0f) {
        targetVector = GetNewDestTarget(agent->targetTransform.get());
        clock.Restart();
    }
    --framesUntilCanReachObject;
    timeLeftAtThisPoint -= agent->cycleTime;
}

Vector3 Skirmish::GetNewDestTarget(const Transform* target) {
    if (!target) {
        haveADestTarget = false;
        return Vector3(1, 1, 1);
    }
    const Vector3 targetPos = target->position();
    Vector3 direction(Random::value() - 0.5f, 0.0f, Random::value() - 0.5f);
    const Vector3 toTarget = targetPos - myTransform->position();
    // A direction pointing past the target is turned round, which keeps the point on the agent's
    // side. With the target at +10 on x, (0.4, 0, 0.1) has a positive dot product and becomes
    // (-0.4, 0, -0.1).
    if (!canCrossBehindTarget && Vector3::Dot(direction, toTarget) > 0.0f) direction = direction * -1.0f;
    direction.Normalize();
    const Vector3 goal = targetPos + direction * Random::Range(minDistFromTarget, maxDistFromTarget);
    if (goal == Vector3::zero) return goal;
    framesUntilCanReachObject = 5;
    haveADestTarget = true;
    const float clear = baseScript ? baseScript->dodgingClearHeight : 1.0f;
    RaycastHit hit;
    // An obstacle between the target and the point cuts the walk short at the place of the hit.
    if (Physics::Linecast(targetPos, goal + Vector3(0, clear, 0), hit, layerMask)) return hit.point;
    return goal;
}

}  // namespace CombatAI
