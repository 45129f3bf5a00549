#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace CombatAI {

class HealthScript;

/// Who fired a bullet: the shooter's side and match statistics, copied onto the bullet at each shot so a
/// kill made after the shooter has died still credits the right row.
struct ShooterRecord {
    int teamID = 0;
    int statIndex = 0;
    std::string nameEnemies;
    int kills = 0;
    int death = 0;
    int score = 0;
    int gunID = 0;
    /// The shooter's own health (reads null once the shooter is gone).
    Ref<HealthScript> healthScript;

    /// Copies `health`'s numbers (the name's storage is reused, so a warm bullet does not allocate).
    void CopyFrom(HealthScript* health);
};

}  // namespace CombatAI
