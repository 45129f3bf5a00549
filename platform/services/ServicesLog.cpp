/*
 * Builds one stamped line per call from the two engine clocks and appends it to a file that is
 * opened on the first write. The mutex guards the stream and the failure flag, while the line is
 * put together before the lock is taken.
 */
#include "platform/services/ServicesLog.h"

#include <array>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace {
// Fixed notation with three decimals, so 1.0 becomes "1.000" and never an exponent.
std::string Seconds(double value) {
    std::array<char, 32> text{};
    auto [end, code] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 3);
    (void)code;
    return std::string(text.data(), end);
}
}  // namespace

ServicesLog::ServicesLog(std::string path) : path(std::move(path)) {}

void ServicesLog::Write(std::string_view service, std::string_view text) {
    std::string line = "[game " + Seconds(Time::timeAsDouble) + " s | real " +
                       Seconds(Time::realtimeSinceStartupAsDouble) + " s] " + std::string(service) + ": " +
                       std::string(text);
    std::lock_guard lock(mutex);
    if (path.empty() || openFailed) return;
    if (!out.is_open()) {
        out.open(path, std::ios::app);
        if (!out) {
            // Remembered for good: later calls return early, so the warning appears once and the
            // file is not tried again.
            openFailed = true;
            Debug::LogWarning("service calls are not kept: " + path + " cannot be opened");
            return;
        }
    }
    out << line << '\n';
    out.flush();
}
