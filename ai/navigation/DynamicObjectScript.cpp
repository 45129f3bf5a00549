/*
 * Offers a dynamic object to nearby agents from a timed routine. Each cycle that passes the odds
 * asks the controller for agents of the listed teams around the object and offers it to them in
 * turn. The first to accept closes the offer until EnableDynamicObject is called.
 */
#include "ai/navigation/DynamicObjectScript.h"

#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"

namespace CombatAI {

void DynamicObjectScript::Start() {
    if (!dynamicObjectTransform) {
        Debug::LogWarning("No Dynamic Object Transform found!  Please assign it in the inspector!");
        return;
    }
    StartCoroutine("LookForUsers", LookForUsers());
}

Routine DynamicObjectScript::LookForUsers() {
    co_await WaitForSeconds(timeBetweenChecks);
    // The loop ends at the first check that finds the component disabled, and only Start launches
    // it. Clearing currentlyEnabled merely skips looks and leaves the routine running.
    while (enabled()) {
        // With odds of 0.1 and a check each second, a look happens about every 10 s on average.
        if (currentlyEnabled && Random::value() < oddsToLookEachCycle) OfferToNearbyAgents();
        co_await WaitForSeconds(timeBetweenChecks);
    }
}

bool DynamicObjectScript::OfferToNearbyAgents() {
    const ControllerScript* controller = ControllerScript::currentController.get();
    if (!controller || !dynamicObjectTransform) return false;
    nearby.clear();
    controller->GetCurrentAIsWithinRadius(teamsToAlert, lookForTeamsRadius,
                                          dynamicObjectTransform->position(), nearby);
    for (const Ref<Transform>& who : nearby) {
        TargetScript* senses = who ? who->GetComponent<TargetScript>() : nullptr;
        if (senses && senses->UseDynamicObject(dynamicObjectTransform, dynamicObjectAnimationClipKey,
                                               dynamicObjectMethod, requireEngaging, timeToWait)) {
            currentlyEnabled = false;
            return true;
        }
    }
    return false;
}

}  // namespace CombatAI
