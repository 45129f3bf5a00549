/*
 * Keeps a running average of the frame rate and, after the settling frames, its extremes, readable
 * through the shared instance.
 */
#include "foundation/FPSCounter.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/time/Time.h"

Ref<FPSCounter> FPSCounter::instance;

namespace {
constexpr int kSettlingFrames = 10;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("FPSCounter", [] { FPSCounter::instance = nullptr; }), true);
}  // namespace

void FPSCounter::Start() {
    instance = this;
}

void FPSCounter::Update() {
    // A frame without elapsed time has no rate, so it is left out of the count too.
    if (Time::unscaledDeltaTime <= 0.0f) return;
    const float fps = 1.0f / Time::unscaledDeltaTime;
    ++framesPassed;
    // This averages rates, not time: one frame at 60 and one at 30 give 45.
    fpsTotal += fps;
    avgFPS = fpsTotal / static_cast<float>(framesPassed);
    if (framesPassed > kSettlingFrames) {
        maxFPS = std::max(maxFPS, fps);
        minFPS = std::min(minFPS, fps);
    }
}
