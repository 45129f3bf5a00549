#pragma once
#include <functional>

class GameManager;

/// What the campaign HUD asks of neighbouring systems; unset hooks do nothing.
struct HudHooks {
    /// Switches the enemy marker HUD on or off.
    static std::function<void(bool enabled)> setMarkerHud;
    /// The controls panel applies the player's saved button layout.
    static std::function<void()> applySavedLayout;
    /// How many of the level road's gun rewards are shown, or -1 when the level has no road view.
    static std::function<int()> levelRoadGunRewardsShown;
    /// The complete screen's free-secret offer (a rewarded ad for secret points).
    static std::function<void(GameManager&)> freeSecret;
    static void Reset();
};
