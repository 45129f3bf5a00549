/*
 * Converts amounts to label text and back with the locale-free charconv calls, so the point in
 * "262.5" stays a point and the float survives the round trip unchanged.
 */
#include "campaign/road/RewardAmounts.h"

#include <charconv>
#include <cmath>

namespace RewardAmounts {

std::string Format(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::optional<float> Parse(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace RewardAmounts
