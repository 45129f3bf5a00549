#pragma once
#include "platform/core/Behaviour.h"

/// A HUD alert that goes away by itself: its object hides after `seconds` of real time on screen.
class AlertTimeout : public Behaviour {
public:
    float seconds = 2.0f;

    void OnEnable() override { shownFor = 0.0f; }
    void Update() override;

private:
    float shownFor = 0.0f;
};
