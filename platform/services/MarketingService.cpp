/*
 * Turns marketing log levels, property values and whole events into text, with numbers and
 * switches formatted by ConfigText. An event's text joins its name and MarketingValueText of each
 * property; its eventId is left out.
 */
#include "platform/services/MarketingService.h"

#include "platform/services/ConfigText.h"

const char* MarketingLogLevelName(MarketingLogLevel level) {
    switch (level) {
        case MarketingLogLevel::None:
            return "None";
        case MarketingLogLevel::Error:
            return "Error";
        case MarketingLogLevel::Warning:
            return "Warning";
        case MarketingLogLevel::Info:
            return "Info";
        case MarketingLogLevel::Debug:
            return "Debug";
        case MarketingLogLevel::Verbose:
            return "Verbose";
    }
    // Reached when the value is none of the enumerators, such as a cast integer.
    return "None";
}

std::string MarketingValueText(const MarketingValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* whole = std::get_if<std::int64_t>(&value)) return ConfigText::FromLong(*whole);
    if (auto* number = std::get_if<double>(&value)) return ConfigText::FromDouble(*number);
    return ConfigText::FromBool(std::get<bool>(value));
}

std::string MarketingEvent::ToString() const {
    std::string text = name + " {";
    // Two properties give "name {a: 5, b: True}", and none gives "name {}".
    for (std::size_t i = 0; i < properties.size(); ++i)
        text += (i ? ", " : "") + properties[i].first + ": " + MarketingValueText(properties[i].second);
    return text + "}";
}
