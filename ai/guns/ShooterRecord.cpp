/*
 * Fills a bullet's shooter record from a health component; a null one clears only the reference
 * and keeps the earlier numbers.
 */
#include "ai/guns/ShooterRecord.h"

#include "ai/HealthScript.h"

namespace CombatAI {

void ShooterRecord::CopyFrom(HealthScript* health) {
    healthScript = health;
    if (!health) return;
    teamID = health->teamID;
    statIndex = health->statIndex;
    nameEnemies.assign(health->nameEnemies);
    kills = health->kills;
    death = health->death;
    score = health->score;
    gunID = health->gunID;
}

}  // namespace CombatAI
