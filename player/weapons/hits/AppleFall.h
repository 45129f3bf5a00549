#pragma once
#include "player/weapons/hits/DamageableObject.h"

/// A fruit that drops from its branch when shot.
class AppleFall : public DamageableObject {};
