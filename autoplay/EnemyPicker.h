#pragma once
#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Transform;
namespace CombatAI {
class TargetScript;
}

/// The enemy the scripted player deals with: the nearest one in clear sight, else the nearest one
/// anywhere (to walk toward).
struct EnemyChoice {
    Ref<CombatAI::TargetScript> target;
    /// Where to aim (the enemy's sight point).
    Vector3 aimPoint;
    /// Where it stands.
    Vector3 position;
    bool visible = false;
    float distance = 0.0f;
    /// It flies (the helicopter): shot at from where the player stands, never walked to.
    bool airborne = false;
};

/// Looks over the level's targets for enemies of the player's team.
class EnemyPicker {
public:
    /// The player's team: every other team's target is an enemy.
    int playerTeam = 1;
    /// Farther enemies are not considered.
    float maxDistance = 400.0f;

    /// The choice seen from `eye` (the player's camera). The player's own targets (his body's, of his
    /// team, and his camera's, which the soldiers share) are never chosen.
    std::optional<EnemyChoice> Pick(const Vector3& eye) const;
    /// Whether the line from `eye` to `point` is clear up to the enemy `target` itself.
    static bool InClearSight(const Vector3& eye, const Vector3& point, CombatAI::TargetScript& target);
    /// Whether the target still stands (active, and its health, where it has one, above 0).
    static bool Alive(const CombatAI::TargetScript& target);
    /// The point to aim at on a target.
    static Vector3 AimPoint(const CombatAI::TargetScript& target);
};
