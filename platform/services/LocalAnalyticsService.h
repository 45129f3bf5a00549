#pragma once
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/services/AnalyticsService.h"

/// Analytics written to a file: one JSON object per event and line, {"time", "name", "parameters"},
/// where time is the engine's real-time clock in seconds (so events are logged on the main thread).
/// Like the real service, it logs a "session_start" event of its own when collection is first switched on.
class LocalAnalyticsService : public AnalyticsService {
public:
    /// `eventsFile`: where events are appended (empty: they are kept nowhere).
    explicit LocalAnalyticsService(std::string eventsFile);
    /// Switches writing on or off; the first switch on writes "session_start".
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    /// Kept in memory.
    void SetUserProperty(std::string_view name, std::string_view value) override;
    /// Kept in memory.
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override;
    /// Each event is one line of the events file.
    void LogEvent(std::string_view name) override;
    /// The parameter is written as a JSON string.
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
    /// The parameter is written as a JSON integer.
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) override;
    /// The parameter is written as a JSON number.
    void LogEvent(std::string_view name, std::string_view parameter, double value) override;
    /// The parameters are written with their own types, in order.
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    /// The user properties set so far.
    std::map<std::string, std::string> UserProperties() const;
    /// The session time-out set last.
    std::chrono::milliseconds SessionTimeout() const;

private:
    void Write(std::string_view name, std::span<const AnalyticsParameter> parameters);

    mutable std::mutex mutex;
    std::string path;
    std::ofstream out;
    bool collectionEnabled = true;
    bool sessionStarted = false;
    bool openFailed = false;
    std::map<std::string, std::string> userProperties;
    std::chrono::milliseconds sessionTimeout{std::chrono::minutes(30)};
};
