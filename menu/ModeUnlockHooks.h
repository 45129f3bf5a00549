#pragma once

/// How a watched rewarded ad reaches the mode-unlock pop-up. The pop-up asks for the ad through
/// `AdsManager` with `AdsManager::modeIndex` and `AdsManager::ModeAdHandler` set; the reward dispatcher
/// grants the pending mode request through these.
struct ModeUnlockHooks {
    /// The menu's mode screen is up: a mode-unlock reward may be granted now.
    static bool ModeScreenOpen();
    /// One watched ad toward mode `v` (1 to 5): "ModeAdCount" + v goes up by one and the pop-up that
    /// asked (`AdsManager::ModeAdHandler`) hears it. Nothing happens, and false is answered, when `v`
    /// is no lockable mode or the mode screen is not up.
    static bool GrantModeAd(int v);
};
