#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/device/Screen.h"

/// A device to run as, from `data/devices/NAME.json`. Every field is optional: what a profile leaves
/// out keeps the host's value.
struct DeviceProfile {
    /// The profile's name (its file name without ".json").
    std::string name;
    /// The model name.
    std::optional<std::string> model;
    /// System and graphics memory in MB.
    std::optional<int> memoryMB;
    /// Graphics memory in MB.
    std::optional<int> graphicsMemoryMB;
    /// Shader model × 10.
    std::optional<int> graphicsShaderLevel;
    /// Processor frequency in MHz.
    std::optional<int> processorMHz;
    /// Processor cores.
    std::optional<int> processorCount;
    /// Memory free for the game in MB.
    std::optional<int> freeMemoryMB;
    /// Free storage in MB.
    std::optional<std::int64_t> freeStorageMB;
    /// The display's native mode and density.
    std::optional<Resolution> screen;
    /// Dots per inch.
    std::optional<float> dpi;
    /// How the device reaches the internet.
    std::optional<NetworkReachability> internet;
    /// Ad requests that fill, in per cent (0 to 100).
    std::optional<int> adFillPercent;
    /// Real seconds an ad load takes.
    std::optional<double> adLoadSeconds;
    /// Real seconds a full-screen ad plays.
    std::optional<double> adShowSeconds;
    /// What one ad impression pays, in micro-units of the currency.
    std::optional<std::int64_t> adRevenueMicros;
    /// The currency of that pay (ISO 4217 code).
    std::optional<std::string> adCurrency;

    /// The profile used when the player names none.
    static constexpr std::string_view kDefaultName = "tier2";

    /// True for a name made only of letters, digits, '-' and '_' (a profile name never walks folders).
    static bool IsValidName(std::string_view name);
    /// The file a profile of this name lives in, under the authored data folder.
    static std::string PathOf(std::string_view name);
    /// Whether a profile of this name exists.
    static bool Exists(std::string_view name);
    /// Reads a profile by name; false with `error` set when it is missing or malformed.
    static bool Load(std::string_view name, DeviceProfile& out, std::string& error);
    /// Reads a profile from JSON text; false with `error` set when a field has the wrong type.
    static bool Parse(std::string_view json, DeviceProfile& out, std::string& error);

    /// Writes the profile's facts into Device, Screen, Application and AdNetwork.
    void Apply() const;
};
