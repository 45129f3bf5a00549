#pragma once

/// The cover mode's object templates: its enemies (a rifleman, a grenadier and the boss), their grenade and
/// its blast, the visible bullet and the gun a dead enemy drops.
namespace CoverTemplates {
inline constexpr const char* kRifleman = "Cover Rifleman";
inline constexpr const char* kGrenadier = "Cover Grenadier";
inline constexpr const char* kBoss = "Cover Boss";
inline constexpr const char* kGrenade = "Cover Grenade";
inline constexpr const char* kBlast = "Cover Grenade Blast";
inline constexpr const char* kBullet = "Cover Bullet";
inline constexpr const char* kDroppedRifle = "Cover Dropped Rifle";
/// The visible bullets each enemy keeps ready in the shot pool.
inline constexpr int kPooledBulletsPerEnemy = 48;
/// Registers the templates and the animation-state behaviour their animator names.
void Register();
}  // namespace CoverTemplates
