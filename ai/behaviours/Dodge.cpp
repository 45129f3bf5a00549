/*
 * Makes one side step per use: the first cycle picks a side at random, tests it for obstacles, and
 * either ends the behaviour or starts a coroutine that moves the agent. `started` stops later
 * cycles from picking again and records that speed and navigation settings were changed. Those
 * settings are saved in `Initiate` and put back when the behaviour ends, so `Initiate` has to run
 * before the first cycle.
 */
#include "ai/behaviours/Dodge.h"

#include "ai/animation/AnimationScript.h"
#include "ai/core/BaseScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
constexpr float kDodgeAcceleration = 10000.0f;
}  // namespace

void Dodge::Initiate() {
    CustomAIBehaviour::Initiate();
    if (const NavmeshInterface* nav = navI.get()) {
        myOrigStoppingDist = nav->GetStoppingDistance();
        origAcceleration = nav->GetAcceleration();
    }
}

void Dodge::AICycle() {
    const BaseScript* agent = baseScript.get();
    if (!agent || agent->isDodging || started) return;
    dodgeRight = Random::value() < 0.5f;
    const Vector3 side = myTransform->right() * (dodgeRight ? 1.0f : -1.0f);
    const Vector3 from = myTransform->position();
    // Speed times duration gives the length of the step: a speed of 6 for 0.5 s puts the goal 3
    // units to the side.
    const Vector3 goal = from + side * (agent->dodgingSpeed * agent->dodgingTime);
    const Vector3 lift = agent->dodgeClearHeightCheckPos;
    // Both ends are raised by the same offset, so the test runs parallel to the step. A hit ends
    // the dodge while `started` is still false, so nothing is restored that was never changed.
    if (Physics::Linecast(from + lift, goal + lift, layerMask)) {
        KillBehaviour();
        return;
    }
    started = true;
    targetVector = goal;
    StartCoroutine("DodgeMove", DodgeMove(goal));
}

Routine Dodge::DodgeMove(Vector3 goal) {
    BaseScript* agent = baseScript.get();
    NavmeshInterface* nav = navI.get();
    agent->SetSpeed(agent->dodgingSpeed);
    nav->SetStoppingDistance(0.0f);
    nav->SetAcceleration(kDodgeAcceleration);
    agent->isDodging = true;
    // A refused side step, or one whose path does not come within the dodge's time, is given up.
    if (nav->SetDestination(goal)) {
        float waited = 0.0f;
        // The path may take some frames to arrive. With a `dodgingTime` of 0.5 and frames of 0.125
        // s, the wait ends after four frames.
        while (!nav->HasPath() && waited < agent->dodgingTime) {
            co_await NextFrame();
            waited += Time::deltaTime;
        }
        if (nav->HasPath() && !nav->HaveOffMeshLinkInPath()) {
            if (AnimationScript* anim = animationScript.get()) anim->PlayDodgingAnimation(dodgeRight);
            co_await WaitForSeconds(agent->dodgingTime);
        }
    }
    KillBehaviour();
}

void Dodge::Restore() {
    BaseScript* agent = baseScript.get();
    NavmeshInterface* nav = navI.get();
    if (!agent || !nav) return;
    nav->SetAcceleration(origAcceleration);
    nav->SetStoppingDistance(myOrigStoppingDist);
    agent->SetSpeed(agent->runSpeed);
    agent->isDodging = false;
}

void Dodge::LeaveBehaviour() {
    if (started) Restore();
}

}  // namespace CombatAI
