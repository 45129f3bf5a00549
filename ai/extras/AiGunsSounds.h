#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"

namespace CombatAI {

/// The soldiers' gun sounds, by gun index: one shared table the soldiers' guns read when they fire.
class AiGunsSounds {
public:
    /// The fire sound of each gun index; an entry may be empty.
    std::vector<AudioClipRef> sounds;

    /// The fire sound of `gunIndex`, or none for an index the table does not hold.
    AudioClipRef Sound(int gunIndex) const {
        if (gunIndex < 0 || gunIndex >= static_cast<int>(sounds.size())) return nullptr;
        return sounds[static_cast<std::size_t>(gunIndex)];
    }
};

}  // namespace CombatAI
