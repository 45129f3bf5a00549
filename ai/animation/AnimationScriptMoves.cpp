#include "ai/animation/AnimationParameters.h"
#include "ai/animation/AnimationScript.h"
#include "ai/behaviours/DynamicObject.h"
#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"

// The body's timed moves: the melee strike, using a dynamic object, and crossing a navigation link.
namespace CombatAI {

using namespace AnimationParameters;

namespace {

// A link move the controller does not know by name plays this long, turned this closely.
constexpr float kOtherMoveLength = 3.0f;
constexpr float kOtherMoveAngle = 15.0f;
// The glide to the link's start gets this head start before the body turns.
constexpr float kLinkSettleTime = 0.1f;
// After turning to a dynamic object, the soldier touches it this much later.
constexpr float kAffectDelay = 0.25f;
// A body that came down this near the link's far end hands its landing point to the agent.
constexpr float kLandingReach = 1.0f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

Routine AnimationScript::StartMelee() {
    useCustomRotation = true;
    Ref<BaseScript> agent = myBaseScript;
    const auto canStrike = [this, &agent] {
        return isPlaying && myAIBodyTransform && agent && agent->targetTransform;
    };
    // Turn to the target first: a strike thrown sideways would miss the look of it.
    if (canStrike()) {
        directionToFace = Flat(agent->targetTransform->position() - myAIBodyTransform->position());
        while (canStrike() && !BodyFaces(directionToFace, maxAngleDeviation)) {
            co_await NextFrame();
            if (canStrike())
                directionToFace = Flat(agent->targetTransform->position() - myAIBodyTransform->position());
        }
    }
    if (canStrike()) {
        if (driver) driver->SetTrigger(kMelee);
        co_await WaitForSeconds(meleeAnimationLength);
    }
    useCustomRotation = false;
    if (BaseScript* a = agent.get()) a->StopMelee();
}

Routine AnimationScript::DynamicObjectAnimation(std::string transitionName, Vector3 dir,
                                                Ref<DynamicObject> object, float timeToWait) {
    useCustomRotation = true;
    directionToFace = Flat(dir);
    while (!BodyFaces(directionToFace, maxAngleDeviation))
        co_await NextFrame();
    currentlyRotating = false;
    co_await WaitForSeconds(kAffectDelay);
    if (DynamicObject* o = object.get()) o->AffectDynamicObject();
    const int move = Animator::StringToHash(transitionName);
    if (driver && driver->HasParameter(move)) {
        driver->SetTrigger(move);
        co_await WaitForSeconds(timeToWait);
    }
    currentlyRotating = true;
    if (DynamicObject* o = object.get()) o->EndDynamicObjectUsage();
    useCustomRotation = false;
}

float AnimationScript::LinkMoveLength(std::string_view transitionName) const {
    if (transitionName == "Vault") return vaultAnimationLength;
    if (transitionName == "Leap") return leapAnimationLength;
    return kOtherMoveLength;
}

float AnimationScript::LinkMoveAngle(std::string_view transitionName) const {
    if (transitionName == "Vault") return vaultMaxAngle;
    if (transitionName == "Leap") return leapMaxAngle;
    return kOtherMoveAngle;
}

void AnimationScript::Parkour(const Vector3& dir, const std::string& transitionName, const Vector3& lerPos) {
    onLink = true;
    lerpAmt = 0.0f;
    if (gun.setAiming) gun.setAiming(false);
    startPos = transform().position();
    lerpTargPos = Vector3(lerPos.x, startPos.y, lerPos.z);
    StopCoroutine("LinkMove");
    StartCoroutine("LinkMove", LinkMove(LinkMoveLength(transitionName), LinkMoveAngle(transitionName),
                                        transitionName, dir));
}

Routine AnimationScript::LinkMove(float moveLength, float maxAngle, std::string transitionName, Vector3 dir) {
    isVLerping = true;
    co_await WaitForSeconds(kLinkSettleTime);
    useCustomRotation = true;
    directionToFace = Flat(dir);
    // The move waits for the glide, the turn, and the gun (a soldier does not vault mid-burst).
    while (!BodyFaces(directionToFace, maxAngle) || isVLerping || GunBusy())
        co_await NextFrame();
    currentlyRotating = false;
    SetTriggerIfAny(Animator::StringToHash(transitionName));
    co_await WaitForSeconds(moveLength);
    useCustomRotation = false;
    currentlyRotating = true;
    LandAgent();
    if (gun.setAiming) gun.setAiming(true);
    onLink = false;
}

void AnimationScript::LandAgent() {
    NavmeshInterface* nav = navi.get();
    if (nav) nav->CompleteOffMeshLink();
    const Transform* body = myAIBodyTransform.get();
    if (!body) return;
    // The agent now stands at the link's far end; where the clip set the body down near it, the agent
    // takes that spot, else the body joins the agent (a link longer or shorter than the move).
    const Vector3 landing = body->position() - bodyOffset;
    if (!nav || !nav->AgentEnabled() ||
        (Flat(landing) - Flat(transform().position())).magnitude() <= kLandingReach)
        PlaceAgentAtBody();
    else
        transform().SetRotation(body->rotation());
}

}  // namespace CombatAI
