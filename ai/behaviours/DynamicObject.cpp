/*
 * Sends the agent to an object, then hands over from the decision cycle to a coroutine that times
 * the use. `StartDynamicObject` supplies the place, animation trigger and message beforehand;
 * without a place the first cycle ends the behaviour. The agent's `usingDynamicObject` flag marks
 * the change from walking to using, and also tells the cleanup whether there is anything to undo.
 */
#include "ai/behaviours/DynamicObject.h"

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void DynamicObject::StartDynamicObject(Ref<Transform> newMovementObjectTransform,
                                       const std::string& newAnimationToUse,
                                       const std::string& newMethodToCall, bool requireEngaging,
                                       float timeToWaitF) {
    (void)requireEngaging;
    movementTargetTransform = newMovementObjectTransform;
    dynamicObjectAnimation = newAnimationToUse;
    methodToCall = newMethodToCall;
    timeToWait = timeToWaitF;
}

void DynamicObject::AICycle() {
    const BaseScript* agent = baseScript.get();
    const NavmeshInterface* nav = navI.get();
    if (!agent || !nav) return;
    if (!movementTargetTransform) {
        KillBehaviour();
        return;
    }
    if (!agent->usingDynamicObject) {
        targetVector = movementTargetTransform->position();
        // The clock is advanced only in cycles where arrival is not reported, and a blocked agent
        // uses the object from where it stands once the limit has passed.
        const bool arrived = nav->ReachedDestination() || clock.GaveUp(CycleTime(), kArrivalTimeout);
        // The counter falls once per decision cycle, not per frame. Starting at 5, it is first
        // below zero in the seventh cycle, so an arrival reported earlier is ignored.
        if (framesUntilCanReachObject < 0 && arrived) UseDynamicObject();
    }
    --framesUntilCanReachObject;
}

void DynamicObject::UseDynamicObject() {
    BaseScript* agent = baseScript.get();
    agent->SetSpeed(0.0f);
    // From here `AICycle` leaves the target alone and cannot start a second use.
    agent->usingDynamicObject = true;
    if (myTransform && movementTargetTransform) myTransform->SetRotation(movementTargetTransform->rotation());
    if (AnimationScript* anim = animationScript.get()) anim->SetTrigger(dynamicObjectAnimation);
    StartCoroutine("UseRoutine", UseRoutine());
}

Routine DynamicObject::UseRoutine() {
    co_await WaitForSeconds(timeUntilObjectIsAffected);
    AffectDynamicObject();
    co_await WaitForSeconds(timeToWait);
    EndDynamicObjectUsage();
}

void DynamicObject::AffectDynamicObject() {
    // The object may have gone during the wait, in which case no message is sent.
    if (Transform* spot = movementTargetTransform.get()) spot->gameObject().SendMessage(methodToCall);
}

void DynamicObject::EndDynamicObjectUsage() {
    // Clearing the flag first means that a further call to `LeaveBehaviour` while ending returns
    // at its guard, so speed and stopping distance are reset once.
    LeaveBehaviour();
    KillBehaviour();
}

void DynamicObject::LeaveBehaviour() {
    BaseScript* agent = baseScript.get();
    if (!agent || !agent->usingDynamicObject) return;
    agent->SetProperSpeed();
    agent->SetOrigStoppingDistance();
    agent->usingDynamicObject = false;
    movementTargetTransform = nullptr;
}

}  // namespace CombatAI
