/*
 * Keeps one replaceable callback and registers a reset that empties it again.
 */
#include "player/camera/bulletcam/BulletCamHooks.h"

#include "platform/core/StaticReset.h"

std::function<void()> BulletCamHooks::hideEnemyMarkers;

namespace {
const bool registered =
    (StaticReset::Register("BulletCamHooks", [] { BulletCamHooks::hideEnemyMarkers = nullptr; }), true);
}  // namespace
