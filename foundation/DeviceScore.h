#pragma once
#include <string>

/// The device-score settings of the start-up controller and what it worked out: each factor's share
/// is the device's value over its maximum times its weight, and the score is twice their sum, at most 2.
/// The maxima and weights are authored in `data/quality/device-score.json`.
struct DeviceScore {
    /// System memory in MB that counts as full marks.
    float maxRam = 6144.0f;
    /// Graphics shader level that counts as full marks.
    float maxShaderLevel = 50.0f;
    /// Processor frequency in MHz that counts as full marks.
    float maxProcessorClock = 2800.0f;
    /// Graphics memory in MB that counts as full marks.
    float maxVram = 2048.0f;
    /// The weight of each factor.
    float ramPriorityValue = 0.15f;
    float shaderLevelPriorityValue = 0.5f;
    float processorPriorityValue = 0.175f;
    float vramPriorityValue = 0.175f;

    /// Each factor's weighted share; `vRamResult` ends up holding the final score.
    float ramResult = 0.0f;
    float shaderResult = 0.0f;
    float processorResult = 0.0f;
    float vRamResult = 0.0f;

    /// Scores these facts: fills the results and returns the score (0 to 2).
    float Score(int memoryMB, int shaderLevel, int processorMHz, int graphicsMemoryMB);
    /// Scores the running device's facts.
    float ScoreDevice();

    /// The authored settings; a missing file or one with a bad entry gives the built-in settings, with a
    /// warning. A maximum of 0 or less is never used.
    static DeviceScore Authored();
    /// Reads settings from JSON text over `into`; false with `error` naming the first bad entry (the
    /// good entries before it are kept).
    static bool Parse(const std::string& json, DeviceScore& into, std::string& error);
};
