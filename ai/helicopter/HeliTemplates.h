#pragma once

class GameObject;

/// The greybox enemy helicopter and its shots, as templates.
namespace HeliTemplates {
inline constexpr const char* kHelicopter = "Enemy Helicopter";
inline constexpr const char* kBullet = "Helicopter Bullet";
inline constexpr const char* kMissile = "Helicopter Missile";
inline constexpr const char* kHitEffect = "Helicopter Hit Effect";
inline constexpr const char* kMissEffect = "Helicopter Miss Effect";
inline constexpr const char* kExplosion = "Helicopter Explosion";
/// The enemies' team: the helicopter fights on the soldiers' side.
inline constexpr int kEnemyTeam = 2;

/// Registers every template above (again: replaced).
void Register();
/// The level's helicopter, made switched off as a root object of the scene; the level switches it on.
GameObject* Place();
}  // namespace HeliTemplates
