#pragma once
// The rig's pause menu is the kit's own.
#include "kit/tools/MainMenu.h"
