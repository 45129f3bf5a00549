#pragma once

struct RaycastHit;
struct Vector3;
class WeaponBehavior;

/// One hit of the player's weapon (a pellet, the cast on under water, a melee sweep) turned into its
/// consequences: a push for loose bodies, damage for whatever the hit object can take it with (by its
/// layer and components), the campaign's last-enemy finishes, and the impact effects by surface.
void HitObject(WeaponBehavior& weapon, const RaycastHit& hit, const Vector3& directionArg, bool isSecondCast);

/// Points the weapon's hit seam at the routing.
void RouteHitsOf(WeaponBehavior& weapon);
