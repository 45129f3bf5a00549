#pragma once
#include "platform/core/Behaviour.h"

/// What the reward animations of the level-complete screen call at their marks.
namespace LevelRoad {
class AnimationEvent : public Behaviour {
public:
    const MessageTable& Messages() const override;

    /// The reward animation is over: the complete screen comes back, this object goes.
    void RewardAnimationCompleted();
    /// The music turns to the main menu's theme.
    void ShowMediumBanner();
    /// Each claimed-gun display swaps its still picture for its sparkle.
    void ParticlesON();
};
}  // namespace LevelRoad
