#pragma once
#include <cstdint>
#include <string>

/// Facts about the device the game runs on. They start as the host's own facts and a device profile
/// (`data/devices/NAME.json`, `--device NAME`) overrides them, so every tier and low-memory branch of
/// the game can be run on a desktop.
struct Device {
    /// System memory in MB.
    static int systemMemorySize;
    /// Graphics memory in MB.
    static int graphicsMemorySize;
    /// Graphics shader level (shader model × 10: 30, 35, 45, 50 ...).
    static int graphicsShaderLevel;
    /// Processor frequency in MHz.
    static int processorFrequency;
    /// Number of processor cores.
    static int processorCount;
    /// The device's model name.
    static std::string deviceModel;
    /// Memory free for the game in MB.
    static int freeMemory;
    /// Free storage of the user data folder in MB.
    static std::int64_t freeStorage;

    /// Back to the host's facts (read once per process and kept).
    static void Reset();
};
