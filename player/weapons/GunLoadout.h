#pragma once

struct GunData;
class WeaponBehavior;

/// Puts a gun of the gun table into a weapon slot: every tuning number the weapon has a field for is taken
/// from the table, so data/guns.json is the one source for play and the store. Call it before the
/// weapon wakes (in a clone's configure step), since the weapon derives its start state from these.
void ApplyGunData(WeaponBehavior& weapon, const GunData& gun);
