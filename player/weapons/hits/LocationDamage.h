#pragma once
// The kit's characters take the player's hits through their own health.
#include "kit/LocationDamage.h"
