/*
 * Draws a clip by weight from running sums; a clip of weight 0 adds no width and is never picked.
 */
#include "ai/senses/SoundClip.h"

namespace CombatAI {

int TotalWeight(std::span<const SoundClip> clips) {
    int total = 0;
    for (const SoundClip& clip : clips)
        total += clip.oddsToPlay;
    return total;
}

int PickWeightedClip(std::span<const SoundClip> clips, int r) {
    int upTo = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        upTo += clips[i].oddsToPlay;
        if (r < upTo) return int(i);
    }
    return -1;
}

}  // namespace CombatAI
