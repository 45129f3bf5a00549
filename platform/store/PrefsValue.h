#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

/// One stored pref: an integer, a float or a string. The index of the alternative is also the `kind`
/// column of the prefs file, so the order of the alternatives must never change.
using PrefsValue = std::variant<std::int32_t, float, std::string>;

/// Hash that accepts std::string_view, so looking up an existing key never builds a std::string.
struct PrefsKeyHash {
    using is_transparent = void;
    /// Hashes the key's bytes.
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
