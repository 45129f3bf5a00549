/*
 * Maps a mode value to its store keys and level cap, and answers progress questions by reading the
 * unlock keys one at a time. `Unlocked` is the only place that touches the store; `CompletedCount`
 * and `Playable` build on it. Key 0 of a mode stands for no completed level: it only makes level 1
 * playable.
 */
#include "menu/ModeProgress.h"

#include <array>
#include <charconv>

#include "platform/store/PlayerPrefs.h"

namespace {
// By mode value: Assault, Sniper, TDM, FFA, BR, Riziz Irazod.
constexpr std::array<ModeProgress::Keys, 6> kModes = {{
    {"levelUnlocked-", "currentLevel", "nextLevel", 5000},
    {"sniperLevelUnlocked-", "sniperCurrentLevel", "sniperNextLevel", 16},
    {"MultiLevelUnlocked-", "MultiCurrentLevel", "MultiNextLevel", 40},
    {"FFALevelUnlocked-", "FFACurrentLevel", "FFANextLevel", 40},
    {"BRLevelUnlocked-", "BRCurrentLevel", "BRNextLevel", 40},
    {"CoverStrikeLevelUnlocked-", "CoverStrikeCurrentLevel", "CoverStrikeNextLevel", 10},
}};
// In the order of `kModes`, and each number repeats that row's cap, so a changed cap has to be
// changed here too. The text starts at the slash; the number before it is not included.
constexpr std::array<std::string_view, 6> kSuffixes = {"/5000", "/16", "/40", "/40", "/40", "/10"};

// The unlock key of one level, built in a fixed buffer: counting Assault reads 5000 keys.
class UnlockKey {
public:
    // Prefix and number are written back to back without a terminator, so `size` marks the end:
    // "levelUnlocked-" is 14 characters, and with index 12 the key is 16 long.
    UnlockKey(std::string_view prefix, int index) {
        const std::size_t length = prefix.copy(text.data(), kPrefixRoom);
        const auto end = std::to_chars(text.data() + length, text.data() + text.size(), index).ptr;
        size = static_cast<std::size_t>(end - text.data());
    }
    // Points into this object, so it must not outlive it. In `Unlocked` the temporary lives until
    // the `GetInt` call has returned.
    std::string_view view() const { return {text.data(), size}; }

private:
    // `copy` cuts a longer prefix off at this length without a sign; the longest in `kModes`,
    // "CoverStrikeLevelUnlocked-", has 25 characters.
    static constexpr std::size_t kPrefixRoom = 32;
    // The extra 12 characters hold any 32-bit index, which needs 11 at most with its sign.
    std::array<char, kPrefixRoom + 12> text{};
    std::size_t size = 0;
};
}  // namespace

bool ModeProgress::Known(int mode) {
    return mode >= 0 && mode < static_cast<int>(kModes.size());
}

const ModeProgress::Keys& ModeProgress::Of(int mode) {
    return kModes[static_cast<std::size_t>(Known(mode) ? mode : 0)];
}

std::string_view ModeProgress::RatioSuffix(int mode) {
    return kSuffixes[static_cast<std::size_t>(Known(mode) ? mode : 0)];
}

bool ModeProgress::Unlocked(int mode, int index) {
    return PlayerPrefs::GetInt(UnlockKey(Of(mode).unlockPrefix, index).view()) == 1;
}

int ModeProgress::CompletedCount(int mode) {
    const Keys& keys = Of(mode);
    int count = 0;
    // Starts at 1 so that key 0 is not counted as a completed level. Gaps do not stop the count:
    // keys 1, 2 and 4 give 3.
    for (int level = 1; level <= keys.cap; ++level)
        if (Unlocked(mode, level)) ++count;
    return count;
}

bool ModeProgress::Playable(int mode, int level) {
    // Level 1 depends on key 0. The range test comes first, so level 0 never asks for a key
    // numbered -1.
    return level >= 1 && Unlocked(mode, level - 1);
}
