#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The levels whose complete screen shows a full-screen native ad instead of an interstitial, as the
/// remote text "FSN_LevelComplete" lists them per mode.
struct NativeLevels {
    std::vector<int> AssaultModeLevels;
    std::vector<int> SniperModeLevels;
    std::vector<int> CoverStrikeLevels;

    /// Reads the remote text: an object with the three lists of whole numbers (a missing list is empty,
    /// other keys are ignored). No record, with `problem` set, for an empty or malformed text.
    static std::optional<NativeLevels> Parse(std::string_view text, std::string& problem);
    /// Whether `currentLevel` is in `LvlNum`.
    static bool CanShowNativeFunc(const std::vector<int>& LvlNum, int currentLevel);
    /// The decision for a level: the remote switch on, a record, and the level in its mode's list.
    static bool Decide(const std::optional<NativeLevels>& record, bool switchOn, int mode, int currentLevel);
};
