#pragma once
#include "platform/core/Behaviour.h"

/// Impact and explosion effects of the weapons, on the weapon root; filled in with the weapon effects.
class WeaponEffects : public Behaviour {};
