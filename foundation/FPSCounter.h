#pragma once
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

/// The frame-rate meter of a level: its average goes into the level-complete analytics event. The
/// first ten frames (loading hitches) do not count toward the lowest and highest rate.
class FPSCounter : public Behaviour {
public:
    /// The counter that started last.
    static Ref<FPSCounter> instance;

    int framesPassed = 0;
    float fpsTotal = 0.0f;
    float avgFPS = 0.0f;
    float minFPS = std::numeric_limits<float>::infinity();
    float maxFPS = 0.0f;

    /// Becomes the instance.
    void Start() override;
    /// Counts this frame's rate, 1 / unscaled frame time.
    void Update() override;
};
