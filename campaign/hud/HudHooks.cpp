/*
 * Holds the hooks as static std::function slots, empty until another system fills them, and
 * registers Reset with StaticReset during static initialisation so they can be emptied together.
 */
#include "campaign/hud/HudHooks.h"

#include "platform/core/StaticReset.h"

std::function<void(bool)> HudHooks::setMarkerHud;
std::function<void()> HudHooks::applySavedLayout;
std::function<int()> HudHooks::levelRoadGunRewardsShown;
std::function<void(GameManager&)> HudHooks::freeSecret;

void HudHooks::Reset() {
    setMarkerHud = nullptr;
    applySavedLayout = nullptr;
    levelRoadGunRewardsShown = nullptr;
    freeSecret = nullptr;
}

namespace {
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("HudHooks", HudHooks::Reset), true);
}  // namespace
