#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Numbers as text the same on every device, whatever the locale: the form records are stored in.
namespace InvariantNumber {

/// Decimal, with a leading '-' for negatives.
std::string FormatInt(std::int32_t value);
/// The shortest text that reads back to exactly this float ("0.75", "1E+20"); "NaN", "INF", "-INF".
std::string FormatFloat(float value);
/// A decimal integer, surrounding white space allowed; nullopt when not one or out of range.
std::optional<std::int32_t> ParseInt(std::string_view text);
/// A decimal or exponent float, surrounding white space allowed, also "NaN", "INF", "-INF".
std::optional<float> ParseFloat(std::string_view text);

}  // namespace InvariantNumber
