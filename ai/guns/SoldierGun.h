#pragma once

class GameObject;

/// A soldier's weapon as its template carries it: the 25 gun models under the gun hand (each with its
/// muzzle as child 1), the bullet spawn, `GunScript` and the spine aim; and the shot templates the guns
/// hand out from the pool (the bullet, the muzzle flash).
namespace SoldierGun {
inline constexpr const char* kBullet = "Enemy Bullet";
inline constexpr const char* kMuzzleFlash = "EnemyMuzzleFlash";
/// The gun a soldier carries unless its mode chooses one (an automatic rifle).
inline constexpr int kDefaultGun = 3;

/// Registers the shot templates (and the grenade's).
void Register();
/// Arms a soldier template's root (built with a "Body/Hips/Spine/RightArm/Gun" joint); also makes others
/// aim at its body hit box rather than its feet.
void Add(GameObject& root);
}  // namespace SoldierGun
