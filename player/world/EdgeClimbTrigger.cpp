/*
 * Holds the player's motor in a forced forward climb while it touches the ledge, then hands
 * control back on exit and switches its own collider off. EdgeClimbTriggerActivate enables a
 * collider again, which is how a spent ledge can be re-armed.
 */
#include "player/world/EdgeClimbTrigger.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/world/PlayerContact.h"

void EdgeClimbTrigger::OnTriggerStay(Collider& other) {
    FPSRigidBodyWalker* motor = MotorOf(other);
    if (!motor) return;
    // VelocityChange ignores mass, so the pull adds up over the steps spent inside.
    if (Rigidbody* body = other.attachedRigidbody())
        body->AddForce(Vector3(0.0f, upwardPullForce, 0.0f), ForceMode::VelocityChange);
    motor->climbing = true;
    motor->edgeClimbing = true;
    motor->climbingSoundsMuted = true;
    motor->input.moveY = 1.0f;
    motor->inputY = 1.0f;
    motor->grounded = true;
    motor->jumpBtn = false;
}

void EdgeClimbTrigger::OnTriggerExit(Collider& other) {
    FPSRigidBodyWalker* motor = MotorOf(other);
    if (!motor) return;
    motor->climbing = false;
    motor->edgeClimbing = false;
    motor->climbingSoundsMuted = false;
    // Jumping comes back half a second after leaving the ledge.
    motor->Invoke("EnableJumpBtn", 0.5f);
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& other) {
    (void)other;
    if (triggerToActivate) triggerToActivate->SetEnabled(true);
}
