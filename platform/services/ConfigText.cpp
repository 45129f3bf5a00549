/*
 * Converts configuration text to whole numbers, decimals and booleans and back, without consulting
 * the device's locale. Each reader trims the text, accepts it only when all that remains parses,
 * and otherwise ends in Fail, which throws FormatError. The number writers use std::to_chars, so a
 * finite number they write reads back through the matching reader.
 */
#include "platform/services/ConfigText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {
std::string_view Trim(std::string_view text) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// A leading '+' is allowed once; "+-1" stays malformed because the '-' is then not a digit's sign.
std::string_view WithoutPlus(std::string_view text) {
    // std::from_chars takes no leading '+', so "+5" becomes "5" here; a lone "+" is kept and then
    // fails to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

[[noreturn]] void Fail(std::string_view text, const char* type) {
    throw ConfigText::FormatError("'" + std::string(text) + "' is not " + type);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}
}  // namespace

namespace ConfigText {

std::int64_t ToLong(std::string_view text) {
    std::string_view t = WithoutPlus(Trim(text));
    std::int64_t value = 0;
    auto [end, code] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Parsing stops at the first unusable character, so the end check refuses "12a" and "1.5"; a
    // value beyond 64 bits comes back as an error code.
    if (t.empty() || code != std::errc() || end != t.data() + t.size()) Fail(text, "a whole number");
    return value;
}

double ToDouble(std::string_view text) {
    std::string_view t = WithoutPlus(Trim(text));
    std::array<char, 64> buffer{};
    // The text is edited in a 64-character copy, so a longer one is refused even when it is a
    // number.
    if (t.empty() || t.size() > buffer.size()) Fail(text, "a number");
    std::copy(t.begin(), t.end(), buffer.begin());
    const auto commas = std::count(t.begin(), t.end(), ',');
    const bool point = t.find('.') != std::string_view::npos;
    // A comma is never a thousands separator: "1,234" reads 1.234, while "1,234.5" and "1,2,3" are
    // refused.
    if (commas > 1 || (commas == 1 && point)) Fail(text, "a number");
    std::replace(buffer.begin(), buffer.begin() + t.size(), ',', '.');
    double value = 0.0;
    auto [end, code] = std::from_chars(buffer.data(), buffer.data() + t.size(), value);
    if (code != std::errc() || end != buffer.data() + t.size() || !std::isfinite(value))
        Fail(text, "a number");
    return value;
}

bool ToBool(std::string_view text) {
    std::string_view t = Trim(text);
    if (EqualsIgnoringCase(t, "true")) return true;
    if (EqualsIgnoringCase(t, "false")) return false;
    Fail(text, "True or False");
}

std::string FromLong(std::int64_t value) {
    // The longest value, "-9223372036854775808", takes 20 characters, so the conversion cannot run
    // out of room.
    std::array<char, 24> buffer{};
    auto [end, code] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)code;
    return std::string(buffer.data(), end);
}

std::string FromDouble(double value) {
    std::array<char, 32> buffer{};
    auto [end, code] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)code;
    return std::string(buffer.data(), end);
}

std::string FromBool(bool value) {
    return value ? "True" : "False";
}

}  // namespace ConfigText
