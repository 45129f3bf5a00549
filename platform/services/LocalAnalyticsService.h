#pragma once
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "platform/services/AnalyticsService.h"

/// Analytics written to a file: one JSON object per event and line, {"time", "name", "parameters"},
/// where time is the engine's real-time clock in seconds. Like the real service, it logs a
/// "session_start" event of its own when collection is first switched on.
class LocalAnalyticsService : public AnalyticsService {
public:
    /// `eventsFile`: where events are appended (empty: they are kept nowhere).
    explicit LocalAnalyticsService(std::string eventsFile);
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override;
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) override;
    void LogEvent(std::string_view name, std::string_view parameter, double value) override;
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
