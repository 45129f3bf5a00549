#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

/// An on-screen frame-rate label: the average of time scale / frame time over each interval, with two
/// decimals.
class FPSDisplay : public Behaviour {
public:
    /// Seconds of game time between label updates.
    float updateInterval = 0.5f;
    /// Running sum and frame count of the interval, and the time left in it.
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    /// The label on this object.
    Ref<Text> text;

    /// Finds the label; without one the component switches itself off.
    void Start() override;
    void Update() override;
};
