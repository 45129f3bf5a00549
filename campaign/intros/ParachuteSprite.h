#pragma once
#include "platform/core/Behaviour.h"

/// A decorative parachute of an intro: it drifts forward, turning slowly, and is gone after a few
/// seconds.
class ParachuteSprite : public Behaviour {
public:
    /// Degrees about its own vertical axis per fixed step, and units along the world's forward axis.
    float rotSpeed = 0.0f;
    float speed = 0.0f;

    void Start() override;
    void FixedUpdate() override;
};
