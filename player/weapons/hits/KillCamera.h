#pragma once
// The kill camera lives with the other cameras.
#include "player/camera/killcam/KillCamera.h"
