#pragma once
#include "platform/animation/StateMachineBehaviour.h"

namespace CoverStrike {

/// Put on an animation state: leaving the state ends the roll ("CanRoll" false).
class CheckAnimationStatus : public StateMachineBehaviour {
public:
    /// The name animator data gives it.
    static constexpr const char* kName = "CheckAnimationStatus";
    static void Register();

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override;
};

}  // namespace CoverStrike
