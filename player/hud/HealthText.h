#pragma once
// The player's health label is one of the kit's HUD labels.
#include "kit/tools/KitLabels.h"
