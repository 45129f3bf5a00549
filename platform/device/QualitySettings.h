#pragma once
#include <array>
#include <string_view>

/// The engine's quality levels: 0 (low), 1 (medium), 2 (high). The renderer reads the level to choose
/// shadows, effects and texture sizes.
struct QualitySettings {
    /// The level names, by index.
    static constexpr std::array<std::string_view, 3> names{"Low", "Medium", "High"};

    /// The level in use.
    static int GetQualityLevel();
    /// Switches level; a level outside 0..2 is limited to that range. `applyExpensiveChanges` is kept
    /// for the renderer (anti-aliasing switches that rebuild its buffers).
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// Whether the last switch asked for the expensive changes.
    static bool ExpensiveChangesApplied();
    /// Back to the start level (2).
    static void Reset();
};
