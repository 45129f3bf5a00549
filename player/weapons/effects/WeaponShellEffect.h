#pragma once
#include "platform/math/Vector3.h"

class Transform;
class WeaponBehavior;
struct GunData;

/// The spent case of each shot: a pooled case of the gun's ring sent out of the weapon's ejection port.
namespace WeaponShellEffect {
/// The port ("Shell Eject") on the weapon's right side, a little behind `muzzle` (weapon space).
Transform& BuildPort(WeaponBehavior& weapon, const Vector3& muzzle);
/// Points the weapon's shell seam at the pool: each shot hands out one case of `gun`'s ring at the port
/// (after the gun's ejection delay) and sends it out.
void Link(WeaponBehavior& weapon, const GunData& gun, Transform& port);
}  // namespace WeaponShellEffect
