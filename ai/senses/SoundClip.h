#pragma once
#include <span>

#include "platform/audio/AudioClip.h"

namespace CombatAI {

/// One voice clip of an agent with its weight among the clips of the same call.
struct SoundClip {
    AudioClipRef audioClip;
    int oddsToPlay = 1;
};

/// The clip a draw `r` in [0, total weight) lands on, each clip owning a span as wide as its weight
/// (weights 3 and 1: draws 0 to 2 pick the first, 3 the second); -1 when none does.
int PickWeightedClip(std::span<const SoundClip> clips, int r);

/// The sum of the clips' weights.
int TotalWeight(std::span<const SoundClip> clips);

}  // namespace CombatAI
