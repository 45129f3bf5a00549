#pragma once
#include "player/weapons/hits/DamageableObject.h"

/// A prop that blows up when worn down (barrels, gas tanks).
class ExplosiveObject : public DamageableObject {};
