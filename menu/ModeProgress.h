#pragma once
#include <string_view>

/// The progress keys of each of the six modes, by mode value (`LevelSelectionNew::modeType`): which
/// levels are completed, which level the gameplay scene plays, which the player plays next, how many
/// levels the mode has.
namespace ModeProgress {
struct Keys {
    /// + level number n (n from 0): 1 when level n is completed and level n + 1 may be played.
    std::string_view unlockPrefix;
    /// The 1-based level the gameplay scene plays when it starts.
    std::string_view currentLevel;
    /// The 1-based level the player plays next.
    std::string_view nextLevel;
    /// The number of levels of the mode.
    int cap = 0;
};

/// Whether `mode` is one of the six mode values.
bool Known(int mode);
/// The keys of a known mode (Assault's for any other value).
const Keys& Of(int mode);
/// The number of levels n from 1 to the cap whose unlock key reads 1.
int CompletedCount(int mode);
/// Whether the level card numbered `level` (1-based) is playable: unlock key `level` - 1 reads 1.
bool Playable(int mode, int level);
/// The unlock key of level `index` of the mode (prefix + index).
bool Unlocked(int mode, int index);
/// The mode's progress text, e.g. "3/16".
std::string_view RatioSuffix(int mode);
}  // namespace ModeProgress
