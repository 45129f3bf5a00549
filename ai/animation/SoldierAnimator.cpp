/*
 * Forwards the calls of `SoldierAnimator` to the engine animator held by reference. The reference
 * is resolved anew on each call, so an animator that goes away between two calls turns setters
 * into no-ops and getters into false or zero.
 */
#include "ai/animation/SoldierAnimator.h"

#include "platform/animation/Animator.h"

namespace CombatAI {

// False also when the animator is gone, so `DynamicObjectAnimation` then skips both the trigger
// and the wait that follows it.
bool AnimatorDriver::HasParameter(int hash) const {
    const Animator* a = animator.get();
    return a && a->HasParameter(hash);
}

void AnimatorDriver::SetFloat(int hash, float value) {
    if (Animator* a = animator.get()) a->SetFloat(hash, value);
}

void AnimatorDriver::SetFloat(int hash, float value, float dampTime, float deltaTime) {
    if (Animator* a = animator.get()) a->SetFloat(hash, value, dampTime, deltaTime);
}

// A gone animator reads as 0, which a caller can't tell from a parameter that really is 0.
float AnimatorDriver::GetFloat(int hash) const {
    const Animator* a = animator.get();
    return a ? a->GetFloat(hash) : 0.0f;
}

void AnimatorDriver::SetBool(int hash, bool value) {
    if (Animator* a = animator.get()) a->SetBool(hash, value);
}

bool AnimatorDriver::GetBool(int hash) const {
    const Animator* a = animator.get();
    return a && a->GetBool(hash);
}

void AnimatorDriver::SetTrigger(int hash) {
    if (Animator* a = animator.get()) a->SetTrigger(hash);
}

void AnimatorDriver::SetSpeed(float speed) {
    if (Animator* a = animator.get()) a->speed = speed;
}

Vector3 AnimatorDriver::RootMotion() const {
    const Animator* a = animator.get();
    return a ? a->deltaPosition() : Vector3::zero;
}

}  // namespace CombatAI
