/*
 * Stores the quality level and the expensive-changes flag for other code to read; setting them
 * applies nothing here.
 */
#include "platform/device/QualitySettings.h"

#include <algorithm>

#include "platform/core/StaticReset.h"

namespace {
constexpr int kStartLevel = 2;
int level = kStartLevel;
bool expensive = true;
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("QualitySettings", &QualitySettings::Reset), true);
}  // namespace

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int value, bool applyExpensiveChanges) {
    // The upper limit follows the names table: with three names, 7 becomes 2 and -1 becomes 0.
    level = std::clamp(value, 0, static_cast<int>(names.size()) - 1);
    expensive = applyExpensiveChanges;
}

bool QualitySettings::ExpensiveChangesApplied() {
    return expensive;
}

void QualitySettings::Reset() {
    level = kStartLevel;
    expensive = true;
}
