#pragma once
#include <string>
#include <string_view>

/// The remote "ModeUnlocking" record: which modes the remote rule opens for good. A missing field
/// reads false.
struct ModeUnlocking_Class {
    bool Sniper = false;
    bool CoverStrike = false;
    bool TeamDeathMatch = false;
    bool FreeForAll = false;
    bool BattleRoyale = false;

    /// The longest text taken from the remote value.
    static constexpr std::size_t kMaxText = 4096;

    /// Reads the record from its remote text. False with `problem` set (and `out` all false) when the
    /// text is too long, not JSON, or not an object; a field that is not true or false reads false and is
    /// named in `problem` while the others still count.
    static bool Parse(std::string_view text, ModeUnlocking_Class& out, std::string& problem);
};
