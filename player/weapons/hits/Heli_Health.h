#pragma once
// The helicopter's health lives with the helicopter; hit routing reaches it here.
#include "ai/helicopter/Heli_Health.h"
