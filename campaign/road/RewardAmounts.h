#pragma once
#include <optional>
#include <string>
#include <string_view>

/// The reward bar writes its amounts as plain numbers ("300", "262.5") and reads them back when it pays.
namespace RewardAmounts {
/// The shortest text that reads back as `value`.
std::string Format(float value);
/// The number a whole label holds, or none (empty, trailing text, not finite).
std::optional<float> Parse(std::string_view text);
}  // namespace RewardAmounts
