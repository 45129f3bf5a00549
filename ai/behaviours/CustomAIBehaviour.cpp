/*
 * Carries the life of a behaviour and the helpers its subclasses steer with. `Initiate` copies the
 * agent's links, and the cycle helpers read them afterwards. Ending runs the subclass's leave step
 * once, then the component is destroyed or parked on the agent's spare list until `Renew` readies
 * it again.
 */
#include "ai/behaviours/CustomAIBehaviour.h"

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/senses/SightLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace CombatAI {

void CustomAIBehaviour::ApplyBehaviour() {
    BaseScript* agent = GetComponent<BaseScript>();
    if (!agent || behaveLevel == BehaviourLevel::None) return;
    Initiate();
    Ref<CustomAIBehaviour>& slot =
        behaveLevel == BehaviourLevel::Combat ? agent->combatBehaviour : agent->idleBehaviour;
    // The core may have started first and made a default one: this template's behaviour takes its place.
    CustomAIBehaviour* made = slot.get();
    // The slot and, below, the current behaviour are switched over before the old one is killed,
    // so the agent isn't left pointing at a retired behaviour.
    slot = this;
    if (!made || made == this) return;
    if (agent->currentBehaviour.get() == made) agent->currentBehaviour = this;
    made->KillBehaviour();
}

void CustomAIBehaviour::Initiate() {
    BaseScript* agent = GetComponent<BaseScript>();
    if (!agent) return;
    baseScript = agent;
    animationScript = agent->animationScript;
    coverFinderScript = agent->coverFinderScript;
    myTransform = &agent->transform();
    navI = agent->navI;
    const ControllerScript* controller = ControllerScript::currentController.get();
    layerMask = controller ? controller->layerMask : agent->layerMask;
}

// The flag is set before the leave step, so a repeated or nested call does nothing until `Renew`
// clears it.
void CustomAIBehaviour::OnEndBehaviour() {
    if (ended) return;
    ended = true;
    LeaveBehaviour();
}

void CustomAIBehaviour::KillBehaviour() {
    OnEndBehaviour();
    Retire();
}

void CustomAIBehaviour::Retire() {
    if (IsRetired()) return;
    BaseScript* agent = baseScript.get();
    // Without an agent there is no spare list to park on, so even a reusable behaviour is
    // destroyed.
    if (!KeptForReuse() || !agent) {
        Object::Destroy(this);
        return;
    }
    // A parked component still exists, so its coroutines and pending invokes must be stopped or
    // they would run on while it is spare.
    StopAllCoroutines();
    CancelInvoke();
    retired = true;
    agent->spareBehaviours.push_back(this);
}

void CustomAIBehaviour::Renew() {
    retired = false;
    ended = false;
    targetVector = Vector3::zero;
    ClearForReuse();
}

// Leaves `out` untouched when it returns false, so read it only on true.
bool CustomAIBehaviour::TargetPosition(Vector3& out) const {
    const BaseScript* agent = baseScript.get();
    if (!agent || !agent->targetTransform) return false;
    out = agent->targetTransform->position();
    return true;
}

bool CustomAIBehaviour::ClearLineFromEye(const Vector3& point) const {
    const BaseScript* agent = baseScript.get();
    if (!agent) return false;
    return sight.IsClear(agent->GetEyePos(), point, layerMask, &agent->transform(),
                         agent->targetTransform.get());
}

// Needs `myTransform` from `Initiate`. Returning the agent's own position means hold. With a
// squared distance of 25, a target 6 away (36) is approached at once, while one 4 away (16) is
// held only if the line is clear.
Vector3 CustomAIBehaviour::HoldOrCloseIn(const Vector3& target, float sqrHoldDistance) const {
    const Vector3 own = myTransform->position();
    if ((target - own).sqrMagnitude() > sqrHoldDistance) return target;
    // The line is tested against the point the senses see the target by (its chest, not its feet).
    const BaseScript* agent = baseScript.get();
    const Transform* los = agent ? agent->losTargetTransform.get() : nullptr;
    return ClearLineFromEye(los ? los->position() : target) ? own : target;
}

// Adds up the cycles waited: from 0, with a cycle of 0.5 and a limit of 1, the second call returns
// true.
bool CustomAIBehaviour::ArrivalClock::GaveUp(float cycle, float limit) {
    waited += cycle;
    return waited >= limit;
}

float CustomAIBehaviour::CycleTime() const {
    const BaseScript* agent = baseScript.get();
    if (!agent) return 0.0f;
    return ControllerScript::pMode ? agent->perfCycleTime : agent->cycleTime;
}

}  // namespace CombatAI
