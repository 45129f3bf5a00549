#pragma once
#include <functional>
#include <optional>

class GameObject;

/// What the cut-scenes ask of the explosive props. Defaults reach the prop's `ExplosiveObject`; tests
/// and the destructibles put their own in, and `StaticReset` restores the defaults.
struct CutSceneHooks {
    /// The hit points left on the explosive object of `object`, or nothing when it carries none.
    static std::function<std::optional<float>(GameObject& object)> explosiveHitPoints;
    /// Wears the explosive object of `object` down by `damage`; nothing when it carries none.
    static std::function<void(GameObject& object, float damage)> damageExplosive;

    static void Reset();
};
