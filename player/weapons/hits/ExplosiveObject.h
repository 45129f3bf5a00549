#pragma once
// The explosive objects live with the other destructibles.
#include "player/weapons/destructibles/ExplosiveObject.h"
