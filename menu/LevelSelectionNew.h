#pragma once
#include "platform/core/Behaviour.h"

/// Mode and level selection of the main menu. So far only the chosen mode, which gameplay and the
/// quality tier read; the selection screens themselves come with the menus.
class LevelSelectionNew : public Behaviour {
public:
    /// The game modes, by the number the store and the menus use.
    enum modeType { ASSAULT = 0, SNIPER = 1, MULTIPLAYER = 2, FREEFORALL = 3, BR = 4, COVERSTRIKE = 5 };

    /// The mode the player chose last (written by mode selection, read by the gameplay scenes).
    static int modeSelection;
    /// Whether the chosen mode is a bot match ("TDM", "FFA", "BR") rather than a campaign mode.
    static bool IsBotMatchMode() {
        return modeSelection == MULTIPLAYER || modeSelection == FREEFORALL || modeSelection == BR;
    }
};
