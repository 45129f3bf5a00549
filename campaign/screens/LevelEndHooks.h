#pragma once
#include <functional>
#include <string>

/// The pop-ups the level-complete screen may raise: a newly affordable gun, or a newly opened mode.
enum class CompletePopup { None, Weapon, Sniper, CoverStrike, TDM, FreeForAll, BR };

/// What the complete screen asks of the menu's pop-up; each default writes one log line per run and
/// kind, so the screen works (with its own greybox caption) before the menu's pop-up is wired.
struct LevelEndHooks {
    /// The gun pop-up for gun `gun`, named `name`.
    static std::function<void(int gun, const std::string& name)> showWeaponPopup;
    /// The pop-up of a newly opened mode (Sniper, CoverStrike, TDM, FreeForAll or BR).
    static std::function<void(CompletePopup mode)> showModePopup;
    static void Reset();
};
