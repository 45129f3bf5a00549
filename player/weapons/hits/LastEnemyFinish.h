#pragma once
#include <string_view>

struct RaycastHit;
class WeaponBehavior;

namespace CombatAI {
class HitBox;
}

/// How a hit on the campaign level's last enemy ends the level.
enum class LastEnemyFinish {
    /// The hit's own damage, nothing more.
    Plain,
    /// The camera rides the bullet to the enemy (the bullet camera finishes it).
    BulletFollow,
    /// The hit kills and the kill camera circles the fall.
    KillCamera,
};

/// What the choice of a finish reads.
struct FinishSituation {
    int mode = 0;
    /// The device's quality tier (0 has no cinematic finish).
    int tier = 0;
    /// The hit object's name.
    std::string_view hitName;
    /// Player to the hit part, weapon to the hit part (m).
    float playerDistance = 0.0f;
    float weaponDistance = 0.0f;
    /// The stored campaign level.
    int currentLevel = 0;
};

LastEnemyFinish ChooseFinish(const FinishSituation& situation);

/// A finish has started in the running level (the level's one; later hits on the last enemy do nothing).
bool FinishStarted();

/// Freezes the level and hands the last enemy to the bullet camera; the hit itself does no damage.
void StartBulletFollow(WeaponBehavior& weapon, const RaycastHit& hit, CombatAI::HitBox& box);
/// Applies the hit and turns the kill camera on the falling enemy; the level ends a while later.
void StartKillCamera(WeaponBehavior& weapon, const RaycastHit& hit, CombatAI::HitBox& box);
