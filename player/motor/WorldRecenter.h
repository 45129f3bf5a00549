#pragma once
#include "platform/core/Behaviour.h"

/// Shifts the world back toward the origin on long walks; filled in with the kit's level helpers.
class WorldRecenter : public Behaviour {};
