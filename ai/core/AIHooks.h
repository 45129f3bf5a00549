#pragma once
#include <functional>

class GameObject;

namespace CombatAI {

/// What the AI asks of the level managers and the player: by default the campaign manager's won flag and
/// the player's damage entry; tests put their own in. Unset hooks answer "no".
struct AIHooks {
    /// Whether the campaign level has been won (agents stop looking then).
    static std::function<bool()> isLevelCompleted;
    /// Hurts the player when `holder` is the player's object; false when it is not.
    static std::function<bool(GameObject& holder, float damage)> applyPlayerDamage;

    /// Loses the campaign level (a fleeing soldier got away, an ally died); unset outside a campaign.
    static std::function<void()> forceLevelFail;

    static bool LevelCompleted() { return isLevelCompleted && isLevelCompleted(); }
};

}  // namespace CombatAI
