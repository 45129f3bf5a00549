#pragma once
// The bullet camera lives with the other cameras.
#include "player/camera/bulletcam/BulletFollow.h"
