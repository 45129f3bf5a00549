/*
 * Holds the shared level-up flag and registers a reset that lowers it again.
 */
#include "menu/PlayerLevel.h"

#include "platform/core/StaticReset.h"

bool PlayerLevel::isLevelUp = false;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("PlayerLevel", [] { PlayerLevel::isLevelUp = false; }), true);
}  // namespace
