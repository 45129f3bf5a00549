/*
 * Puts the shared static clocks back to their start-up values, which must match the initialisers
 * in the header; timeScale returns to 1, not 0.
 */
#include "platform/time/Time.h"

void Time::Reset() {
    time = 0.0f;
    timeAsDouble = 0.0;
    deltaTime = 0.0f;
    unscaledTime = 0.0f;
    unscaledTimeAsDouble = 0.0;
    unscaledDeltaTime = 0.0f;
    smoothDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    fixedTime = 0.0f;
    maximumDeltaTime = 1.0f / 3.0f;
    realtimeSinceStartup = 0.0f;
    realtimeSinceStartupAsDouble = 0.0;
    timeSinceLevelLoad = 0.0f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedTimeStep = false;
}
