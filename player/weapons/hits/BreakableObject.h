#pragma once
#include "player/weapons/hits/DamageableObject.h"

/// A prop that shatters when worn down (glass, crates).
class BreakableObject : public DamageableObject {};
