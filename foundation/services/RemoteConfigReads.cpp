/*
 * Answers reads of remote configuration, choosing for each one between the service's value and the
 * built-in defaults. The typed read goes to GetDefaultValue until the service is ready and to
 * GetRemoteValue afterwards, which itself falls back to the defaults when the service has nothing
 * for the key. The plain string read follows the same order without a runtime default. Both catch
 * standard exceptions, log them, and finish by trying the start again while the manager is
 * uninitialised.
 */
#include <exception>
#include <type_traits>

#include "foundation/services/RemoteConfigManager.h"
#include "platform/services/ConfigText.h"
#include "platform/services/VendorServices.h"

namespace {
// The last branch takes whatever is not one of the three types before it, so a new T without a
// branch of its own would be parsed as a Boolean. AsText and TypeName are built the same way.
template <class T>
T FromText(std::string_view text) {
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(text);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return ConfigText::ToLong(text);
    else if constexpr (std::is_same_v<T, double>)
        return ConfigText::ToDouble(text);
    else
        return ConfigText::ToBool(text);
}

// There is no string branch because GetRemoteValue returns the text itself and calls this only for
// the other types.
template <class T>
T FromService(const ConfigValue& value) {
    if constexpr (std::is_same_v<T, std::int64_t>)
        return value.LongValue();
    else if constexpr (std::is_same_v<T, double>)
        return value.DoubleValue();
    else
        return value.BooleanValue();
}

template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, double>)
        return "Double";
    else
        return "Boolean";
}

template <class T>
std::string AsText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return ConfigText::FromLong(value);
    else if constexpr (std::is_same_v<T, double>)
        return ConfigText::FromDouble(value);
    else
        return ConfigText::FromBool(value);
}
}  // namespace

// The pointer refers into defaultValue and is good only until that list changes.
const DataType* RemoteConfigManager::FirstDefault(std::string_view key) const {
    for (const DataType& entry : defaultValue)
        if (entry.Key == key) return &entry;
    return nullptr;
}

template <class T>
T RemoteConfigManager::GetDefaultValue(std::string_view key, std::string_view runtimeDefault) const {
    const DataType* entry = FirstDefault(key);
    // An entry with an empty value counts as no default. For an Int64 read with runtime default
    // "5", an entry "3" gives 3, while an empty or absent entry gives 5; with no runtime default
    // either, the answer is 0.
    std::string_view text = entry && !entry->Value.empty() ? std::string_view(entry->Value) : runtimeDefault;
    if (text.empty()) return T{};
    return FromText<T>(text);
}

template <class T>
T RemoteConfigManager::GetRemoteValue(std::string_view key, RemoteConfig_Type remoteConfigType,
                                      std::string_view runtimeDefault) const {
    // The requested type is compared only on this path; a read answered from the defaults goes by
    // T alone.
    if (RemoteConfigTypeOf<T>() != remoteConfigType) {
        ShowDebugLog("No Such RemoteConfig Type (" + std::string(RemoteConfigTypeName(remoteConfigType)) +
                         ") Defined.",
                     LogType::Error);
        return T{};
    }
    ConfigValue value = VendorServices::RemoteConfig().GetValue(key);
    // Text is judged by being empty, the other types by their source. A remote 0 therefore stands
    // against a default of 5, but an empty remote text gives way to the default text.
    if constexpr (std::is_same_v<T, std::string>) {
        if (value.text.empty()) return GetDefaultValue<T>(key, runtimeDefault);
        return value.text;
    } else {
        if (value.source == ValueSource::Static) return GetDefaultValue<T>(key, runtimeDefault);
        return FromService<T>(value);
    }
}

template <class T>
void RemoteConfigManager::GetRemoteConfig(std::string_view key, RemoteConfig_Type remoteConfigType, T& result,
                                          std::string_view defaultValuesRunTime) {
    // Whatever the caller had in `result` is overwritten at once, so a fallback must be passed as
    // the runtime default and not left in the variable.
    result = T{};
    try {
        try {
            result = ShouldUseDefault() ? GetDefaultValue<T>(key, defaultValuesRunTime)
                                        : GetRemoteValue<T>(key, remoteConfigType, defaultValuesRunTime);
        } catch (const std::exception& e) {
            result = T{};
            ShowDebugLog("Exception : (" + std::string(key) + "), Error : " + e.what(), LogType::Error);
        }
        // Tested here as well as in ShowDebugLog, so the text is not built when the log is off.
        if (isDebugLog)
            ShowDebugLog("GetValue : Type(" + TypeName<T>() + "), Key :(" + std::string(key) + "), Value (" +
                         AsText(result) + ")");
        // Every read before readiness is a new attempt, subject to the start's guards.
        if (!_isInitialized) InitializeRemoteConfig();
    } catch (...) {
        // A read never fails its caller; what went wrong was logged above where it could be.
    }
}

// The template bodies live in this source file, so other files can link only against these four
// types. A further type needs a line here, its extern declaration in the header and a branch in
// each helper above.
template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, std::string&,
                                                   std::string_view);
template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, std::int64_t&,
                                                   std::string_view);
template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, double&,
                                                   std::string_view);
template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, bool&,
                                                   std::string_view);

std::string RemoteConfigManager::GetRemoteConfig(std::string_view key, bool isShowDebug) {
    std::string value;
    try {
        if (ServiceReady()) value = VendorServices::RemoteConfig().GetValue(key).text;
        // A key the service has no text for (registered after the start) answers its list default, as
        // the typed read does.
        if (value.empty())
            if (const DataType* entry = FirstDefault(key)) value = entry->Value;
    } catch (const std::exception& e) {
        ShowDebugLog("Exception : (" + std::string(key) + "), Error : " + e.what(), LogType::Error);
        if (const DataType* entry = FirstDefault(key)) value = entry->Value;
    }
    try {
        if (isShowDebug)
            ShowDebugLog("GetValue : Type(String), Key :(" + std::string(key) + "), Value (" + value + ")");
        if (!_isInitialized) InitializeRemoteConfig();
    } catch (...) {
    }
    return value;
}

std::string RemoteConfigManager::GetRemoteConfig(RemoteConfig_Key_Enum key) {
    return GetRemoteConfig(KeyName(key), true);
}

bool RemoteConfigManager::HasRemoteConfigValue(std::string_view key) {
    try {
        // If the service throws, control falls through to the list, which then decides.
        if (ServiceReady()) return VendorServices::RemoteConfig().GetValue(key).source != ValueSource::Static;
    } catch (const std::exception& e) {
        ShowDebugLog("Exception : (" + std::string(key) + "), Error : " + e.what(), LogType::Error);
    }
    return FirstDefault(key) != nullptr;
}

bool RemoteConfigManager::HasRemoteConfigValue(RemoteConfig_Key_Enum key) {
    return HasRemoteConfigValue(KeyName(key));
}
