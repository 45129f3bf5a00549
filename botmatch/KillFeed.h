#pragma once
#include <string>

/// One line of the bot-match kill feed, filled field by field by whoever reports the kill.
struct KillFeed {
    std::string Killer;
    std::string Killed;
    /// The gun drawn in the line: 1 = rifle, anything else a sniper rifle.
    int GunID = 0;
    /// The killer's remaining health.
    float health = 0.0f;
    float TimeToShow = 0.0f;
};
