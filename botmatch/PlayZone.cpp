/*
 * Defines the zone's shared size and registers a reset that returns it to 25000.
 */
#include "botmatch/PlayZone.h"

#include "platform/core/StaticReset.h"

float PlayZone::ZoneRadius = PlayZone::kStartRadius;

namespace {
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("PlayZone", [] { PlayZone::ZoneRadius = PlayZone::kStartRadius; }), true);
}  // namespace
