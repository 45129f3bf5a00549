/*
 * Parses a value's text afresh on each typed read, letting ConfigText's FormatError reach the
 * caller.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/services/ConfigText.h"

std::int64_t ConfigValue::LongValue() const {
    return ConfigText::ToLong(text);
}

double ConfigValue::DoubleValue() const {
    return ConfigText::ToDouble(text);
}

bool ConfigValue::BooleanValue() const {
    return ConfigText::ToBool(text);
}
