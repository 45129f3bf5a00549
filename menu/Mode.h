#pragma once

/// A lockable mode's price and the rewarded ads that open it (authored, one per mode beyond Assault).
/// A mode is priced in one currency; the other price is 0.
struct Mode {
    /// The mode value (`LevelSelectionNew::modeType`).
    int index = 0;
    int goldPrice = 0;
    int spPrice = 0;
    /// Rewarded ads that open the mode.
    int adCount = 0;
};
