/*
 * Checks for room behind the agent, then lets the animation move the body while navigation is
 * switched off for the stagger's duration. The coroutine brings agent and body together again
 * before ending the behaviour. `LeaveBehaviour` repeats the essential resets, so a stagger that is
 * cut short also gives navigation back and clears `isStaggered`.
 */
#include "ai/behaviours/Stagger.h"

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace CombatAI {

void Stagger::Initiate() {
    CustomAIBehaviour::Initiate();
    BaseScript* agent = baseScript.get();
    if (!agent || !myTransform) return;
    Vector3 back = myTransform->forward() * -1.0f;
    // Flattened so that a tilted body still tests level ground behind it, at the full required
    // distance.
    back.y = 0.0f;
    const Vector3 from = myTransform->position() + agent->dodgeClearHeightCheckPos;
    if (Physics::Linecast(from, from + back.normalized() * agent->minDistRequiredToStagger, layerMask)) {
        // No room behind: the hit is taken standing.
        KillBehaviour();
        // Without this return the stumble would start on a behaviour that has just been ended.
        return;
    }
    StartCoroutine("Stumble", Stumble());
}

Routine Stagger::Stumble() {
    BaseScript* agent = baseScript.get();
    targetVector = myTransform->position();
    if (NavmeshInterface* nav = navI.get()) nav->DisableAgent();
    AnimationScript* anim = animationScript.get();
    if (anim) {
        anim->StopRot();
        anim->PlayStaggerAnimation();
    }
    co_await WaitForSeconds(agent->staggerTime);
    // The stumble carried the body back: the agent stands up where it fell.
    if (anim) {
        anim->StartRot();
        // The agent is moved to the body before navigation is enabled, so it resumes from where
        // the stumble finished.
        anim->PlaceAgentAtBody();
    }
    if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
    agent->SetSpeed(agent->runSpeed);
    agent->isStaggered = false;
    KillBehaviour();
}

void Stagger::LeaveBehaviour() {
    if (BaseScript* agent = baseScript.get()) agent->isStaggered = false;
    if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
}

}  // namespace CombatAI
