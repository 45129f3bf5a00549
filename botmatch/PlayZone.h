#pragma once
#include "platform/core/Behaviour.h"

/// The battle-royale zone. So far its size, which the player's and bots' zone damage read; the shrinking
/// comes with the bot matches.
class PlayZone : public Behaviour {
public:
    /// The zone's size in its own units: 25000 at a match's start, falling to 2500. One hundredth of it
    /// is the player's safe radius in metres.
    static float ZoneRadius;
    static constexpr float kStartRadius = 25000.0f;
    /// The zone's centre on the ground.
    static constexpr float kCentreX = -56.0f;
    static constexpr float kCentreZ = -66.0f;
};
