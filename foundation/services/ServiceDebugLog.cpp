/*
 * Formats a service message with its time in seconds and passes it to the caller's logger, errors
 * at error level and other types at debug level.
 */
#include "foundation/services/ServiceDebugLog.h"

#include <array>
#include <charconv>
#include <string>

#include "platform/time/Time.h"

void WriteServiceLog(const Logger& logger, LogType logType, std::string_view message) {
    std::array<char, 32> stamp{};
    // to_chars writes no terminator, so `end` bounds the text; 12.5 becomes "12.500".
    auto [end, code] = std::to_chars(stamp.data(), stamp.data() + stamp.size(),
                                     Time::realtimeSinceStartupAsDouble, std::chars_format::fixed, 3);
    (void)code;
    std::string line = "[" + std::string(stamp.data(), end) + " s] " + std::string(message);
    if (logType == LogType::Error)
        logger.Error(line);
    else
        logger.Debug(line);
}
