/*
 * Turns an event value into text by trying the variant's types in turn; text passes through
 * unchanged, the rest goes through ConfigText.
 */
#include "foundation/services/EventDictionary.h"

#include "platform/services/ConfigText.h"

std::string EventValueText(const EventValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    if (auto* whole = std::get_if<std::int64_t>(&value)) return ConfigText::FromLong(*whole);
    if (auto* number = std::get_if<double>(&value)) return ConfigText::FromDouble(*number);
    // Only bool is left here.
    return ConfigText::FromBool(std::get<bool>(value));
}
