/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale. The
 * parsers trim white space, drop a leading plus sign and accept a number only when the whole
 * remaining text was consumed.
 */
#include "foundation/InvariantNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace InvariantNumber {
namespace {
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    auto first = text.find_first_not_of(kSpace);
    // Text of nothing but white space becomes an empty view, which both parsers turn into nullopt;
    // substr would throw on npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}
}  // namespace

std::string FormatInt(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    std::array<char, 16> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatFloat(float value) {
    // NaN and the infinities are spelled out here because to_chars would write them in lower case,
    // which ParseFloat does not accept.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // The XML Schema spelling of a float writes its exponent with a capital E.
    if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12px" reading stops at the p, short of the end, and the text is refused; "3000000000"
    // is refused through the range error.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "INF") return std::numeric_limits<float>::infinity();
    if (text == "-INF") return -std::numeric_limits<float>::infinity();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    // from_chars would also take "nan" and "inf" in any case; only the three spellings above are values.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace InvariantNumber
