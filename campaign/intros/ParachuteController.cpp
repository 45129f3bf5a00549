/*
 * Moves a parachuting soldier through his states and, in the IK pass, places his hands and gaze to
 * match. Events called by name through the message table set the state or an animator parameter,
 * and OnAnimatorIK reads the state. The step from openingPara to trooping is the one made here by
 * the IK pass itself, when the reach is complete.
 */
#include "campaign/intros/ParachuteController.h"

#include "campaign/screens/SceneStart.h"

namespace {
// Added once per IK pass, so the reach takes 14 passes: 13 give 0.975, and the 14th gives 1.05 and
// passes 1.
constexpr float kReachPerPass = 0.075f;
constexpr float kGlideSpeed = 1.75f;
}  // namespace

const MessageTable& ParachuteController::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(), {MessageEntry::Of("OpeningParachute", &ParachuteController::OpeningParachute),
                                MessageEntry::Of("OpenParachute", &ParachuteController::OpenParachute),
                                MessageEntry::Of("ChangeSpeed", &ParachuteController::ChangeSpeed),
                                MessageEntry::Of("StartLanding", &ParachuteController::StartLanding),
                                MessageEntry::Of("StartGame", &ParachuteController::StartGame),
                                MessageEntry::Of("DelayedStart", &ParachuteController::DelayedStart)});
    return table;
}

void ParachuteController::Start() {
    animator = GetComponent<Animator>();
}

void ParachuteController::Hold(Animator& body, AvatarIKGoal hand, const Transform& target, float weight) {
    body.SetIKPositionWeight(hand, weight);
    body.SetIKRotationWeight(hand, weight);
    body.SetIKPosition(hand, target.position());
    body.SetIKRotation(hand, target.rotation());
}

void ParachuteController::OnAnimatorIK(int) {
    Animator* body = animator.get();
    if (!body) return;
    switch (currentState) {
        case state::openingPara:
            targetWeight += kReachPerPass;
            if (paraTarget) Hold(*body, AvatarIKGoal::RightHand, *paraTarget, targetWeight);
            if (targetWeight >= 1.0f) {
                // Back to zero, so another OpeningParachute event starts its reach from the
                // beginning.
                targetWeight = 0.0f;
                currentState = state::trooping;
            }
            break;
        case state::trooping:
            if (lookTarget) {
                body->SetLookAtWeight(1.0f);
                body->SetLookAtPosition(lookTarget->position());
            }
            if (rightHandTarget) Hold(*body, AvatarIKGoal::RightHand, *rightHandTarget, 1.0f);
            if (leftHandTarget) Hold(*body, AvatarIKGoal::LeftHand, *leftHandTarget, 1.0f);
            break;
        // No goals or weights are set in these states, which leaves the hands to the animation.
        case state::gliding:
        case state::landing:
            break;
    }
}

void ParachuteController::OpeningParachute() {
    currentState = state::openingPara;
}

// Fires the animator's trigger only; currentState stays as it is, since trooping is entered from
// OnAnimatorIK.
void ParachuteController::OpenParachute() {
    if (animator) animator->SetTrigger("isTrooping");
}

void ParachuteController::ChangeSpeed() {
    if (animator) animator->SetFloat("speed", kGlideSpeed);
}

void ParachuteController::StartLanding() {
    if (animator) animator->SetTrigger("isLanding");
    currentState = state::landing;
}

void ParachuteController::StartGame() {
    if (sceneScript) sceneScript->OnSceneEnd();
}

void ParachuteController::DelayedStart() {
    if (sceneScript) sceneScript->OnSceneEnd();
}
