#pragma once
#include <string_view>

/// Presses UI controls by object name, as a player's tap would (tests and scripted runs).
struct UIPress {
    /// Clicks the Button or flips the Toggle on the first active object named `objectName`; false when
    /// there is none or it cannot be used.
    static bool Press(std::string_view objectName);
};
