/*
 * Runs a whole throw as one coroutine: stop if required, play the animation, create the grenade in
 * the hand, release it after a delay, and wait for the animation to finish. `currentGrenade` is
 * set only while the grenade is held, which lets `LeaveBehaviour` tell an interrupted throw from a
 * completed one.
 */
#include "ai/behaviours/ThrowGrenade.h"

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/Templates.h"

namespace CombatAI {

void ThrowGrenade::Initiate() {
    CustomAIBehaviour::Initiate();
    if (baseScript) StartCoroutine("Throw", Throw());
}

Routine ThrowGrenade::Throw() {
    BaseScript* agent = baseScript.get();
    // An Assault soldier throws on the move.
    const bool stops = !ControllerScript::isSimpleAI;
    // Staying put takes both steps: the target becomes the agent's own position and navigation is
    // switched off until the animation is over.
    if (stops) {
        targetVector = myTransform->position();
        if (NavmeshInterface* nav = navI.get()) nav->DisableAgent();
    }
    if (AnimationScript* anim = animationScript.get()) anim->PlayGrenadeAnimation();
    Transform* spawn = agent->grenadeSpawn.get();
    // Without a spawn point or prefab the animation and delays still run, but nothing is released.
    if (spawn && !agent->grenadePrefab.empty())
        currentGrenade = ::Instantiate(agent->grenadePrefab, spawn->position(), spawn->rotation(), spawn);
    co_await WaitForSeconds(agent->grenadeDelay);
    if (GameObject* grenade = currentGrenade.get()) {
        grenade->transform().SetParent(nullptr, true);
        // The target position is read after the delay, so the throw uses the agent's latest value
        // and not the one from the start of the animation.
        grenade->SendMessage("SetTarget", agent->targetPos, SendMessageOptions::DontRequireReceiver);
    }
    // Cleared at release so that ending the behaviour does not also drop a grenade already thrown.
    currentGrenade = nullptr;
    co_await WaitForSeconds(agent->remainingAnimDelay);
    if (stops) {
        if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
        agent->SetSpeed(agent->runSpeed);
    }
    agent->isStaggered = false;
    KillBehaviour();
}

void ThrowGrenade::LeaveBehaviour() {
    if (BaseScript* agent = baseScript.get()) agent->isStaggered = false;
    // Still set here means that the behaviour ended before the release: the grenade is detached
    // from the hand and told to drop.
    if (GameObject* grenade = currentGrenade.get()) {
        grenade->transform().SetParent(nullptr, true);
        grenade->SendMessage("DropGrenade", {}, SendMessageOptions::DontRequireReceiver);
    }
    currentGrenade = nullptr;
    if (!ControllerScript::isSimpleAI)
        if (NavmeshInterface* nav = navI.get()) nav->EnableAgent();
}

}  // namespace CombatAI
