#pragma once
#include <functional>

/// Where the fail road reaches screens of neighbouring systems; unset hooks do nothing.
struct LevelFailHooks {
    /// Switches the level's enemy markers off while the fail and reward screens are up, and back on.
    static std::function<void(bool shown)> markerHud;
    /// Puts every hook back to unset.
    static void Reset();
};
