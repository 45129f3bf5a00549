#pragma once
// The mines live with the other destructibles.
#include "player/weapons/destructibles/MineExplosion.h"
