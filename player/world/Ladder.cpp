/*
 * Keeps the motor in its climbing state while the player touches the ladder and restores normal
 * movement on exit.
 */
#include "player/world/Ladder.h"

#include "platform/time/Time.h"
#include "player/world/PlayerContact.h"

namespace {
constexpr float kNoJumpAfterLadder = 0.25f;
}

void Ladder::OnTriggerStay(Collider& other) {
    FPSRigidBodyWalker* motor = MotorOf(other);
    if (!motor) return;
    // Set again on each stay call, so the state holds for as long as contact lasts.
    motor->climbing = true;
    motor->climbingSoundsMuted = !playClimbingAudio;
    // Holding crouch to slide down must not toggle the stance.
    if (motor->input.moveY < 0.1f && motor->input.crouchHold) motor->crouchEdgeReady = false;
}

void Ladder::OnTriggerExit(Collider& other) {
    FPSRigidBodyWalker* motor = MotorOf(other);
    if (!motor) return;
    motor->climbing = false;
    motor->climbingSoundsMuted = false;
    motor->jumpBtn = false;
    // The landing time is put 0.25 s ahead, matching the delay before the jump button is enabled
    // again.
    motor->landStartTime = Time::time + kNoJumpAfterLadder;
    motor->Invoke("EnableJumpBtn", kNoJumpAfterLadder);
}
