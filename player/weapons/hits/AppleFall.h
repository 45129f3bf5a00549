#pragma once
// The falling fruit lives with the other destructibles.
#include "player/weapons/destructibles/AppleFall.h"
