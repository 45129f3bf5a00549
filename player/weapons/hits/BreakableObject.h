#pragma once
// The breakable props live with the other destructibles.
#include "player/weapons/destructibles/BreakableObject.h"
