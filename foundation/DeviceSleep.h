#pragma once
#include "platform/core/Behaviour.h"

/// Keeps the screen from dimming while its scene runs (a match has long stretches without touches).
class DeviceSleep : public Behaviour {
public:
    /// Sets the screen's sleep time-out to never.
    void Start() override;
};
