#pragma once
#include "platform/core/Behaviour.h"

/// A gun lying in the level, picked up through the pickup button. So far only what the player's
/// trigger contact reads; the pickup itself comes with the inventory.
class WeaponPickup : public Behaviour {
public:
    /// The gun on this pickup (its inventory number).
    int weaponNumber = 0;
};
