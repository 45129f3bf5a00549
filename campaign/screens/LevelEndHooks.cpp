/*
 * Gives both pop-up hooks a default that logs, so they can be called before a menu sets its own.
 * Reset, also registered with StaticReset, restores the defaults and lets each kind log again.
 */
#include "campaign/screens/LevelEndHooks.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
// One slot for each CompletePopup value, indexed by its number; a new kind needs a larger array.
std::array<bool, 7> logged{};

void LogOnce(CompletePopup kind, const std::string& what) {
    auto& done = logged[static_cast<std::size_t>(kind)];
    if (done) return;
    done = true;
    Debug::Log("level complete: " + what + " pop-up (no menu pop-up wired)");
}

void DefaultWeaponPopup(int gun, const std::string& name) {
    LogOnce(CompletePopup::Weapon, "gun " + std::to_string(gun) + " \"" + name + "\"");
}

void DefaultModePopup(CompletePopup mode) {
    LogOnce(mode, "mode " + std::to_string(static_cast<int>(mode)));
}
}  // namespace

std::function<void(int, const std::string&)> LevelEndHooks::showWeaponPopup = DefaultWeaponPopup;
std::function<void(CompletePopup)> LevelEndHooks::showModePopup = DefaultModePopup;

void LevelEndHooks::Reset() {
    showWeaponPopup = DefaultWeaponPopup;
    showModePopup = DefaultModePopup;
    logged.fill(false);
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("LevelEndHooks", LevelEndHooks::Reset), true);
}  // namespace
