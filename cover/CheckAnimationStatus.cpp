/*
 * Clears "CanRoll" whenever an animation state carrying this behaviour is left; Register makes the
 * class known under the name kName.
 */
#include "cover/CheckAnimationStatus.h"

#include "platform/animation/Animator.h"

namespace CoverStrike {

void CheckAnimationStatus::Register() {
    StateBehaviourRegistry::Register<CheckAnimationStatus>(kName);
}

void CheckAnimationStatus::OnStateExit(Animator& animator, const AnimatorStateInfo& /*state*/,
                                       int /*layer*/) {
    animator.SetBool("CanRoll", false);
}

}  // namespace CoverStrike
