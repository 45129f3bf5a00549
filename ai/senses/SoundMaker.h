#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A noise placed in a level (a shot, a crash): when it starts, the agents of the listed teams within
/// its radius hear it.
class SoundMaker : public Behaviour {
public:
    float radius = 0.0f;
    std::vector<int> teamsThatShouldHear;
    /// Kept for the level data; the noise is made at once.
    int delayTime = 0;

    void Start() override;
};

}  // namespace CombatAI
