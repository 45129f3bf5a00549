/*
 * Turns a named JSON file into a set of optional settings and writes those present over the static
 * state of Device, AdNetwork, Screen and Application. Load checks the name, reads the file and
 * hands its text to Parse, which fills the fields key by key; nothing global changes until Apply
 * is called. A key missing from the file leaves its optional empty, and Apply then keeps the
 * current value. Failures return false with a message in the error argument.
 */
#include "platform/device/DeviceProfile.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"
#include "platform/device/AdNetwork.h"
#include "platform/device/Device.h"

namespace {

using nlohmann::json;

// Reads `key` into `into` when present; false when it holds the wrong kind of value.
template <class T>
bool Read(const json& object, const char* key, std::optional<T>& into, std::string& error) {
    auto found = object.find(key);
    if (found == object.end()) return true;
    bool fits = false;
    if constexpr (std::is_same_v<T, std::string>) {
        fits = found->is_string();
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers count too, so 2 is accepted where 2.5 would be. Negative values also pass,
        // so a caller that needs a lower bound must check it itself.
        fits = found->is_number();
    } else {
        // A number written with a fraction, such as 60.0, is refused, and so is any negative
        // integer.
        fits = found->is_number_integer() && found->template get<std::int64_t>() >= 0;
    }
    if (!fits) {
        error = std::string("\"") + key + "\" has the wrong kind of value";
        return false;
    }
    into = found->template get<T>();
    return true;
}

bool ReadInternet(const json& object, DeviceProfile& out, std::string& error) {
    auto found = object.find("internet");
    if (found == object.end()) return true;
    // A value that is not a string becomes one that matches none of the names, so it ends in the
    // same error as a misspelt one.
    const std::string value = found->is_string() ? found->get<std::string>() : "";
    if (value == "wifi") {
        out.internet = NetworkReachability::ReachableViaLocalAreaNetwork;
    } else if (value == "carrier") {
        out.internet = NetworkReachability::ReachableViaCarrierDataNetwork;
    } else if (value == "none") {
        out.internet = NetworkReachability::NotReachable;
    } else {
        error = "\"internet\" must be \"wifi\", \"carrier\" or \"none\"";
        return false;
    }
    return true;
}

bool ReadScreen(const json& object, DeviceProfile& out, std::string& error) {
    auto found = object.find("screen");
    if (found == object.end()) return true;
    std::optional<int> width, height, refresh;
    // The object test comes first, so the reads run only on an object. The dpi goes straight into
    // the profile, while the sizes stay local until they are checked.
    if (!found->is_object() || !Read(*found, "width", width, error) ||
        !Read(*found, "height", height, error) || !Read(*found, "refreshRate", refresh, error) ||
        !Read(*found, "dpi", out.dpi, error)) {
        // Read has already described a bad field; only the non-object case arrives without a
        // message. This relies on the error being empty on entry.
        if (error.empty()) error = "\"screen\" must be an object";
        return false;
    }
    // Read lets 0 through and treats a missing key as success, so both cases are caught here. The
    // presence tests must stay ahead of the dereferences.
    if (!width || !height || *width == 0 || *height == 0) {
        error = "\"screen\" needs a width and a height above 0";
        return false;
    }
    // A missing or zero refresh rate becomes 60: a width of 1920 and a height of 1080 alone give
    // 1920 by 1080 at 60.
    out.screen = Resolution{*width, *height, refresh && *refresh > 0 ? *refresh : 60};
    return true;
}

// The "ads" object: how the device's ad requests fare.
bool ReadAds(const json& object, DeviceProfile& out, std::string& error) {
    auto found = object.find("ads");
    if (found == object.end()) return true;
    if (!found->is_object()) {
        error = "\"ads\" must be an object";
        return false;
    }
    if (!Read(*found, "fillPercent", out.adFillPercent, error) ||
        !Read(*found, "loadSeconds", out.adLoadSeconds, error) ||
        !Read(*found, "showSeconds", out.adShowSeconds, error) ||
        !Read(*found, "revenueMicros", out.adRevenueMicros, error) ||
        !Read(*found, "currency", out.adCurrency, error))
        return false;
    // Only the upper bound needs a check here, because Read refuses negative integers.
    if (out.adFillPercent && *out.adFillPercent > 100) {
        error = "\"fillPercent\" must be 0 to 100";
        return false;
    }
    if ((out.adLoadSeconds && *out.adLoadSeconds < 0.0) || (out.adShowSeconds && *out.adShowSeconds < 0.0)) {
        error = "ad seconds must not be negative";
        return false;
    }
    // The length alone decides: "EUR" passes and "EURO" does not.
    if (out.adCurrency && out.adCurrency->size() != 3) {
        error = "\"currency\" must be a three-letter code";
        return false;
    }
    return true;
}

}  // namespace

// Neither dots nor slashes are allowed, so a name can't lead out of the devices folder:
// "low-end_2" passes, "../x" does not.
bool DeviceProfile::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

// Does not check the name; Exists and Load call IsValidName before they come here.
std::string DeviceProfile::PathOf(std::string_view name) {
    return Paths::AuthoredDataDir() + "/devices/" + std::string(name) + ".json";
}

bool DeviceProfile::Exists(std::string_view name) {
    // A missing file gives false, but this overload throws on other file system errors.
    return IsValidName(name) && std::filesystem::is_regular_file(PathOf(name));
}

// The profile is left untouched if the name or the file read fails. If parsing fails, it holds the
// name and whatever was read before the bad field, so apply it only after true.
bool DeviceProfile::Load(std::string_view name, DeviceProfile& out, std::string& error) {
    if (!IsValidName(name)) {
        error = "'" + std::string(name) + "' is not a device profile name";
        return false;
    }
    std::string text;
    BoundedFile::Result read = BoundedFile::Read(PathOf(name), text, error);
    if (read != BoundedFile::Result::Read) {
        error = read == BoundedFile::Result::Missing ? "no device profile named '" + std::string(name) + "'"
                                                     : "device profile '" + std::string(name) + "': " + error;
        return false;
    }
    // Parsing skips absent keys without clearing them, so values from an earlier load would
    // survive without this reset.
    out = DeviceProfile{};
    out.name = std::string(name);
    if (!Parse(text, out, error)) {
        error = "device profile '" + std::string(name) + "': " + error;
        return false;
    }
    return true;
}

bool DeviceProfile::Parse(std::string_view text, DeviceProfile& out, std::string& error) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested on the next line.
    json object = json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // The chain stops at the first bad field, so the error describes that one. Keys that no reader
    // asks for are ignored.
    return Read(object, "model", out.model, error) && Read(object, "memoryMB", out.memoryMB, error) &&
           Read(object, "graphicsMemoryMB", out.graphicsMemoryMB, error) &&
           Read(object, "graphicsShaderLevel", out.graphicsShaderLevel, error) &&
           Read(object, "processorMHz", out.processorMHz, error) &&
           Read(object, "processorCount", out.processorCount, error) &&
           Read(object, "freeMemoryMB", out.freeMemoryMB, error) &&
           Read(object, "freeStorageMB", out.freeStorageMB, error) && ReadScreen(object, out, error) &&
           ReadInternet(object, out, error) && ReadAds(object, out, error);
}

// Applying a second profile does not undo the first: fields that only the first one set stay as
// they are until Device::Reset or AdNetwork::Reset restores theirs.
void DeviceProfile::Apply() const {
    if (model) Device::deviceModel = *model;
    if (memoryMB) Device::systemMemorySize = *memoryMB;
    if (graphicsMemoryMB) Device::graphicsMemorySize = *graphicsMemoryMB;
    if (graphicsShaderLevel) Device::graphicsShaderLevel = *graphicsShaderLevel;
    if (processorMHz) Device::processorFrequency = *processorMHz;
    if (processorCount) Device::processorCount = *processorCount;
    if (freeMemoryMB) Device::freeMemory = *freeMemoryMB;
    if (freeStorageMB) Device::freeStorage = *freeStorageMB;
    // The dpi takes effect only together with a screen size; when the profile gives none, the
    // current dpi is passed back in.
    if (screen) Screen::SetDisplay(*screen, dpi.value_or(Screen::dpi));
    if (internet) Application::internetReachability = *internet;
    if (adFillPercent) AdNetwork::fillPercent = *adFillPercent;
    if (adLoadSeconds) AdNetwork::loadSeconds = *adLoadSeconds;
    if (adShowSeconds) AdNetwork::showSeconds = *adShowSeconds;
    if (adRevenueMicros) AdNetwork::revenueMicros = *adRevenueMicros;
    if (adCurrency) AdNetwork::currencyCode = *adCurrency;
}
