#pragma once
#include "platform/core/Behaviour.h"

/// A dropped gun's pickup expires `time` seconds (game time) after it shows, taking the pickup button off
/// the HUD, unless the player is standing on a weapon pickup then: the gun then stays until picked up or
/// removed otherwise.
class DestroyGunsAfterTime : public Behaviour {
public:
    float time = 10.0f;

    void OnEnable() override;
    void OnDisable() override;
    const MessageTable& Messages() const override;

    void Hide();
};
