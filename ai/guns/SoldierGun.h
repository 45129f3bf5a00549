#pragma once

class GameObject;

/// A soldier's weapon as its template carries it: the 25 gun models in the gun hand (each with its muzzle
/// as child 1), the bullet spawn on the spine, `GunScript` and the spine aim; and the templates the guns
/// hand out (the bullet, its impacts, the muzzle flash, the grenade, the blast, the explosive barrel).
namespace SoldierGun {
inline constexpr const char* kBullet = "Enemy Bullet";
inline constexpr const char* kMuzzleFlash = "EnemyMuzzleFlash";
inline constexpr const char* kHitEffect = "Enemy Hit Effect";
inline constexpr const char* kMissEffect = "Enemy Miss Effect";
inline constexpr const char* kGrenade = "Enemy Grenade";
inline constexpr const char* kExplosion = "Enemy Explosion";
inline constexpr const char* kBarrel = "Explosive Barrel";
/// The gun a soldier carries unless its mode chooses one (an automatic rifle).
inline constexpr int kDefaultGun = 3;

/// Registers the templates above.
void Register();
/// Arms a soldier template's root (built with the "Body/Hips/Spine/RightArm/Gun" joints and a "HitBox Body"
/// hit box); also makes others aim at that hit box rather than at the soldier's feet. Call it in the
/// template's factory (or a clone's configure), before the soldier wakes. Also gives the gun and the spine
/// aim to the soldier's health (switched off at death) and its body (busy gun, aiming on and off). A soldier
/// already armed is left as it is. False when the joints are missing.
bool Add(GameObject& root);
}  // namespace SoldierGun
