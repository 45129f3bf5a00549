#pragma once
#include "player/weapons/hits/DamageableObject.h"

/// A mine; a shot sets it off.
class MineExplosion : public DamageableObject {};
