#pragma once
#include <functional>
#include <utility>

class GameObject;
class Transform;

namespace CombatAI {

class HealthScript;

/// What an agent's death reads of the gun it carries: the gun index (below 0: none), whether it is a
/// sniper rifle, and the model a dropped copy starts from.
struct AgentGun {
    int currentWeapon = -1;
    bool isSniper = false;
    Transform* model = nullptr;
};

/// What the AI asks of the level managers, the player and the agents' guns: by default what exists of
/// them today; tests put their own in. Unset hooks do nothing (or answer "no").
struct AIHooks {
    /// Whether the campaign level has been won (agents stop looking then).
    static std::function<bool()> isLevelCompleted;
    /// Hurts the player when `holder` is the player's object; false when it is not.
    static std::function<bool(GameObject& holder, float damage)> applyPlayerDamage;

    /// Loses the campaign level (a fleeing soldier got away, an ally died); unset outside a campaign.
    static std::function<void()> forceLevelFail;

    // Deaths reported to the campaign manager.
    /// One enemy of the campaign level died (the kill count and its objectives).
    static std::function<void()> onEnemyKilled;
    /// Adds one to an objective statistic of the level (by `GameManager::LevelConidtions`).
    static std::function<void(int slot)> countObjective;
    /// The campaign's drops where a soldier fell: its gun, a health pack, a grenade.
    static std::function<void(int gun, Transform* at)> dropGun;
    static std::function<void(Transform& at)> dropHealth;
    static std::function<void(Transform& at)> dropGrenade;
    /// The campaign level's number (1 = the first), for the drop odds.
    static std::function<int()> campaignLevel;
    /// The campaign HUD's head-shot badge.
    static std::function<void()> showHeadShot;

    // The agents' guns.
    /// The gun an agent holds. Default: its `GunScript`'s gun index, sniper flag and current model.
    static std::function<AgentGun(const HealthScript&)> agentGun;
    /// Hides the agent's gun models (a dropped copy takes its place). Default: the `GunScript`'s.
    static std::function<void(HealthScript&)> hideAgentGun;
    /// The enemy markers hold still a moment after a kill of the open matches.
    static std::function<void()> markerForceDelay;

    static bool LevelCompleted() { return isLevelCompleted && isLevelCompleted(); }
    static AgentGun GunOf(const HealthScript& agent) { return agentGun ? agentGun(agent) : AgentGun{}; }
    /// Calls `hook` with `args` when it is set.
    template <class F, class... A>
    static void Call(const F& hook, A&&... args) {
        if (hook) hook(std::forward<A>(args)...);
    }
};

}  // namespace CombatAI
