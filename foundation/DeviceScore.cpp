/*
 * Turns four device facts into one score and loads the settings that weigh them. Authored reads
 * the JSON file and has Parse lay its entries over the built-in values; ScoreDevice hands the
 * running device's facts to Score, which leaves the shares in the object and returns the total.
 */
#include "foundation/DeviceScore.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

float DeviceScore::Score(int memoryMB, int shaderLevel, int processorMHz, int graphicsMemoryMB) {
    // With the built-in settings, 3072 MB gives 3072 / 6144 * 0.15 = 0.075. A share is not capped
    // by itself, so a device above one maximum can make up for a weaker factor.
    ramResult = static_cast<float>(memoryMB) / maxRam * ramPriorityValue;
    shaderResult = static_cast<float>(shaderLevel) / maxShaderLevel * shaderLevelPriorityValue;
    processorResult = static_cast<float>(processorMHz) / maxProcessorClock * processorPriorityValue;
    // Kept in a local because vRamResult is where the final score goes.
    const float vramShare = static_cast<float>(graphicsMemoryMB) / maxVram * vramPriorityValue;
    // Summed in this order, as the tier boundaries were tuned against it.
    const float raw = vramShare + ((ramResult + shaderResult) + processorResult);
    // The sum is capped at 1 before doubling: 0.5 scores 1.0 and 1.3 scores 2.0.
    vRamResult = raw < 0.0f ? 0.0f : 2.0f * std::min(raw, 1.0f);
    return vRamResult;
}

float DeviceScore::ScoreDevice() {
    return Score(Device::systemMemorySize, Device::graphicsShaderLevel, Device::processorFrequency,
                 Device::graphicsMemorySize);
}

bool DeviceScore::Parse(const std::string& text, DeviceScore& into, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Score divides by these, so zero is refused; a weight of zero is accepted and merely drops
    // its factor.
    const std::pair<const char*, float DeviceScore::*> maxima[] = {
        {"maxRam", &DeviceScore::maxRam},
        {"maxShaderLevel", &DeviceScore::maxShaderLevel},
        {"maxProcessorClock", &DeviceScore::maxProcessorClock},
        {"maxVram", &DeviceScore::maxVram},
    };
    const std::pair<const char*, float DeviceScore::*> weights[] = {
        {"ramPriorityValue", &DeviceScore::ramPriorityValue},
        {"shaderLevelPriorityValue", &DeviceScore::shaderLevelPriorityValue},
        {"processorPriorityValue", &DeviceScore::processorPriorityValue},
        {"vramPriorityValue", &DeviceScore::vramPriorityValue},
    };
    auto read = [&](const char* key, float DeviceScore::*field, bool positive) {
        // An absent key is no error; the field keeps the value it came in with.
        if (!doc.contains(key)) return true;
        const auto& value = doc[key];
        if (!value.is_number() || (positive && value.get<float>() <= 0.0f) || value.get<float>() < 0.0f) {
            error =
                std::string("\"") + key + (positive ? "\" must be a number above 0" : "\" must be 0 or more");
            return false;
        }
        into.*field = value.get<float>();
        return true;
    };
    for (const auto& [key, field] : maxima)
        if (!read(key, field, true)) return false;
    for (const auto& [key, field] : weights)
        if (!read(key, field, false)) return false;
    return true;
}

DeviceScore DeviceScore::Authored() {
    DeviceScore score;
    const std::string path = Paths::AuthoredDataDir() + "/quality/device-score.json";
    std::string text, error;
    if (!BoundedFile::ReadExisting(path, text, error)) {
        Debug::LogWarning("no device-score settings at " + path + " (" + error +
                          "); using the built-in ones");
        return score;
    }
    // Parse writes fields as it goes, so it works on a copy and a failure halfway leaves the
    // returned settings untouched.
    DeviceScore read = score;
    if (!Parse(text, read, error)) {
        Debug::LogWarning(path + ": " + error + "; using the built-in settings");
        return score;
    }
    return read;
}
