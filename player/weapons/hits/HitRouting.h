#pragma once

struct RaycastHit;
struct Vector3;
class WeaponBehavior;

/// One hit of the player's weapon (a pellet, the cast on under water, a melee sweep) turned into its
/// consequences: a push for loose bodies, damage for whatever the hit object can take it with (by its
/// layer and components), the campaign's last-enemy finishes, and the impact effects by surface.
namespace HitRouting {

/// Routes one hit; `isSecondCast` (the cast on under a water surface) damages without effects. True when
/// the impact effects were asked for; false when the hit ended before them (a second cast, a spared
/// team-mate, a finish that took the hit over).
bool HitObject(WeaponBehavior& weapon, const RaycastHit& hit, const Vector3& directionArg, bool isSecondCast);

/// The impact effects of one hit by surface (blood, dust, sparks, splashes, bullet marks).
void ShowImpact(WeaponBehavior& weapon, const RaycastHit& hit);

/// Whether the impact is a melee one: a melee weapon, or an offhand melee attack of any weapon.
bool MeleeImpact(const WeaponBehavior& weapon);

/// Points the weapon's hit seam at the routing.
void RouteHitsOf(WeaponBehavior& weapon);

}  // namespace HitRouting
