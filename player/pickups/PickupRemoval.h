#pragma once
#include "platform/core/Behaviour.h"

class GameObject;

/// What every pickup does when it goes: bullet marks stuck in it go back to their pool, arrows stuck in it
/// fall free as pickups of their own.
void FreePooledObjects(GameObject& pickup);

/// A pickup's timed removal: a deadline checked each frame by a component of its own, so the pickup being
/// switched off (the player's trigger does so) never stops it, and a pickup hidden past its deadline goes
/// in its first frame back.
class PickupRemovalTimer : public Behaviour {
public:
    /// Game time after which the pickup goes.
    float deadline = 0.0f;

    void Update() override;
};
