#pragma once
#include <string>
#include <vector>

#include "player/weapons/GunData.h"

/// The rules that tie one weapon's fields together and the set together (store mirrors, the clock a gun
/// runs on, the store bars' ranges, the indices every scene expects); "" when all hold, else the first
/// broken rule, naming the weapon and the field.
std::string CheckGun(const GunData& gun);
std::string CheckGunSet(const std::vector<GunData>& weapons);
/// Whether this gun on sale fires on the game clock (fireRate at least 0.3) rather than the audio clock.
bool FiresOnGameClock(int storeIndex);
/// "weapon 3 (\"Viper\")": how messages name a weapon.
std::string DescribeGun(const GunData& gun);
