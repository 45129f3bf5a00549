#pragma once
#include <functional>

class GameObject;

namespace CombatAI {

/// What the AI asks of the level managers and the player without knowing them: the campaign and the
/// player wire these when their scenes start. Unset hooks answer "no" (no campaign level running).
struct AIHooks {
    /// Whether the campaign level has been won (agents stop looking then).
    static std::function<bool()> isLevelCompleted;
    /// Hurts the player when `holder` is the player's object; false when it is not.
    static std::function<bool(GameObject& holder, float damage)> applyPlayerDamage;

    static bool LevelCompleted() { return isLevelCompleted && isLevelCompleted(); }
};

}  // namespace CombatAI
