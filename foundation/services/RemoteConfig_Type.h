#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

/// The type a remote-configuration read asks for.
enum class RemoteConfig_Type { String = 0, Long = 1, Double = 2, Boolean = 3 };

/// The type's name ("String", "Long", "Double", "Boolean").
inline const char* RemoteConfigTypeName(RemoteConfig_Type type) {
    switch (type) {
        case RemoteConfig_Type::String:
            return "String";
        case RemoteConfig_Type::Long:
            return "Long";
        case RemoteConfig_Type::Double:
            return "Double";
        case RemoteConfig_Type::Boolean:
            return "Boolean";
    }
    return "Unknown";
}

/// The RemoteConfig_Type that names the C++ type T of a typed read.
template <class T>
constexpr RemoteConfig_Type RemoteConfigTypeOf() {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::int64_t> ||
                      std::is_same_v<T, double> || std::is_same_v<T, bool>,
                  "remote values are read as std::string, std::int64_t, double or bool");
    if constexpr (std::is_same_v<T, std::string>) return RemoteConfig_Type::String;
    if constexpr (std::is_same_v<T, std::int64_t>) return RemoteConfig_Type::Long;
    if constexpr (std::is_same_v<T, double>) return RemoteConfig_Type::Double;
    return RemoteConfig_Type::Boolean;
}
