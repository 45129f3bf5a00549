#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

/// The trigger under a lift: a player caught in it is crushed once per contact (not when invulnerable).
class ElevatorCrushCollider : public Behaviour {
public:
    AudioClipRef squishSnd;
    bool fxPlayed = false;
    float crushTime = -10.0f;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};
