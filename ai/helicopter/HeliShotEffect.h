#pragma once
#include "platform/core/Behaviour.h"

/// An impact flash of the helicopter's fire (or its blast): shown for `lifeTime` seconds of game time,
/// then back to its pool, or gone when it came from none (its own clock, so a shower of impacts
/// schedules nothing).
class HeliShotEffect : public Behaviour {
public:
    float lifeTime = 1.0f;
    float age = 0.0f;

    void OnEnable() override { age = 0.0f; }
    void Update() override;
};
