#pragma once
#include <cstdint>

/// The game's clocks, written by the engine once per frame (and per fixed step). Game code reads time
/// only here, so a run on the simulated clock replays exactly.
struct Time {
    /// Game time of this frame (or of this fixed step inside FixedUpdate), in seconds.
    static inline float time = 0.0f;
    static inline double timeAsDouble = 0.0;
    /// Scaled frame time: the unscaled step capped at maximumDeltaTime, times timeScale
    /// (fixedDeltaTime inside FixedUpdate).
    static inline float deltaTime = 0.0f;
    /// Time since start-up and frame step, ignoring the time scale.
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float unscaledDeltaTime = 0.0f;
    /// A smoothed deltaTime.
    static inline float smoothDeltaTime = 0.0f;
    /// Interval of the fixed physics step; the game scales it with bullet time.
    static inline float fixedDeltaTime = 0.02f;
    /// Game time of the latest fixed step.
    static inline float fixedTime = 0.0f;
    /// Upper bound of one frame's step before scaling.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Time since start-up on the engine's clock (real or simulated).
    static inline float realtimeSinceStartup = 0.0f;
    static inline double realtimeSinceStartupAsDouble = 0.0;
    /// Game time since the active scene loaded.
    static inline float timeSinceLevelLoad = 0.0f;
    /// 1 is normal speed, 0 pauses game time (and fixed steps); negative values count as 0.
    static inline float timeScale = 1.0f;
    /// Frames begun since start-up.
    static inline std::int64_t frameCount = 0;
    /// True while the engine runs a fixed step.
    static inline bool inFixedTimeStep = false;

    /// Back to the start-up values (the engine calls this between tests).
    static void Reset();
};
