/*
 * Defines the marker hook and registers its clearing, so a static reset drops any stored callback.
 */
#include "campaign/fail/LevelFailHooks.h"

#include "platform/core/StaticReset.h"

std::function<void(bool)> LevelFailHooks::markerHud;

void LevelFailHooks::Reset() {
    markerHud = nullptr;
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("LevelFailHooks", [] { LevelFailHooks::Reset(); }), true);
}  // namespace
