/*
 * Builds named analytics parameters that hold a string, a 64-bit integer or a double, and turns
 * the held value into text.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/services/ConfigText.h"

AnalyticsParameter AnalyticsParameter::String(std::string name, std::string value) {
    return AnalyticsParameter(std::move(name), Value(std::move(value)));
}

AnalyticsParameter AnalyticsParameter::Long(std::string name, std::int64_t value) {
    return AnalyticsParameter(std::move(name), Value(value));
}

AnalyticsParameter AnalyticsParameter::Double(std::string name, double value) {
    return AnalyticsParameter(std::move(name), Value(value));
}

// Tries each type in turn: a string is returned unchanged, while numbers go through ConfigText.
// The double comes last, once the other two are ruled out.
std::string AnalyticsParameter::ValueText() const {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* whole = std::get_if<std::int64_t>(&value)) return ConfigText::FromLong(*whole);
    return ConfigText::FromDouble(std::get<double>(value));
}
