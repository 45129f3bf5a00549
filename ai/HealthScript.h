#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace CombatAI {

/// A soldier's or bot's health and match statistics. So far the members a bot-match kill of the player
/// reads and writes; the soldiers' damage and death fill it in.
class HealthScript : public Behaviour {
public:
    /// Team (1 or 2) and row in the match's statistics tables.
    int teamID = 2;
    int statIndex = 0;
    /// Display name in the tables and the kill feed.
    std::string nameEnemies;
    int kills = 0;
    int death = 0;
    int score = 0;
    float health = 100.0f;
    /// The gun kind shown for this soldier's kills (1 = rifle).
    int gunID = 1;
};

}  // namespace CombatAI
