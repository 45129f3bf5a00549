/*
 * Answers the "UseDynamicObject" message by starting a routine that pushes a rigid body and
 * activates a cover node. If asked to, the routine waits and then makes the body kinematic again.
 */
#include "ai/navigation/DynamicObjectAddForceScript.h"

#include "ai/cover/CoverNodeScript.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace CombatAI {

namespace {
constexpr float kCoverActivationDelay = 1.0f;
}  // namespace

const MessageTable& DynamicObjectAddForceScript::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("UseDynamicObject", &DynamicObjectAddForceScript::StartUse)});
    return table;
}

void DynamicObjectAddForceScript::Awake() {
    // The node stays where it was put when the object moves.
    if (CoverNodeScript* node = coverNodeToActivate.get()) node->transform().SetParent(nullptr, true);
}

Routine DynamicObjectAddForceScript::UseDynamicObject() {
    Rigidbody* body = rigidBodyToAddForceTo.get();
    if (!body) co_return;
    // Forces do not move a kinematic body, so this has to come before the push.
    body->SetIsKinematic(false);
    body->AddForce(GetVectorToAddForceIn() * forceToAdd, ForceMode::Impulse);
    if (CoverNodeScript* node = coverNodeToActivate.get()) node->ActivateNode(kCoverActivationDelay);
    if (!shouldResetKinematic) co_return;
    co_await WaitForSeconds(timeUntilIsKinematicAgain);
    // The reference is read again because the body may have been destroyed during the wait.
    if (Rigidbody* again = rigidBodyToAddForceTo.get()) again->SetIsKinematic(true);
}

// The vector is not normalised, so its length scales the push: (0, 1, 1) with a force of 100 gives
// an impulse of about 141.
Vector3 DynamicObjectAddForceScript::GetVectorToAddForceIn() const {
    const Transform& t = transform();
    const Vector3 v = relativeVectorToAddForceIn;
    return t.forward() * v.z + t.up() * v.y + t.right() * v.x;
}

}  // namespace CombatAI
