/*
 * Turns analytics calls into JSON lines appended to one file. The LogEvent overloads wrap their
 * arguments as a span of parameters and meet in Write, which builds the record, then takes the
 * mutex to check the switches and append. User properties and the session time-out are held only
 * in memory and never reach a record.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

LocalAnalyticsService::LocalAnalyticsService(std::string eventsFile) : path(std::move(eventsFile)) {}

void LocalAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    bool startSession = false;
    {
        // The flag is tested and set under the lock, so two threads switching collection on get
        // one session_start between them. Write must wait until this block ends, because it locks
        // the same non-recursive mutex.
        std::lock_guard lock(mutex);
        collectionEnabled = enabled;
        startSession = enabled && !sessionStarted;
        if (startSession) sessionStarted = true;
    }
    if (startSession) Write("session_start", {});
}

void LocalAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex);
    userProperties[std::string(name)] = std::string(value);
}

void LocalAnalyticsService::SetSessionTimeoutDuration(std::chrono::milliseconds timeout) {
    std::lock_guard lock(mutex);
    sessionTimeout = timeout;
}

void LocalAnalyticsService::LogEvent(std::string_view name) {
    Write(name, {});
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::string_view parameter,
                                     std::string_view value) {
    AnalyticsParameter one = AnalyticsParameter::String(std::string(parameter), std::string(value));
    // The span points at the local parameter, which is enough because Write finishes with it
    // before returning.
    Write(name, {&one, 1});
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
    AnalyticsParameter one = AnalyticsParameter::Long(std::string(parameter), value);
    Write(name, {&one, 1});
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::string_view parameter, double value) {
    AnalyticsParameter one = AnalyticsParameter::Double(std::string(parameter), value);
    Write(name, {&one, 1});
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Write(name, parameters);
}

std::map<std::string, std::string> LocalAnalyticsService::UserProperties() const {
    std::lock_guard lock(mutex);
    return userProperties;
}

std::chrono::milliseconds LocalAnalyticsService::SessionTimeout() const {
    std::lock_guard lock(mutex);
    return sessionTimeout;
}

void LocalAnalyticsService::Write(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    nlohmann::json record;
    // Milliseconds are enough to read a run's order of events; more digits would only be noise.
    record["time"] = std::round(Time::realtimeSinceStartupAsDouble * 1000.0) / 1000.0;
    record["name"] = std::string(name);
    record["parameters"] = nlohmann::json::object();
    // The visitor stores the value under its own type. A repeated parameter name keeps the last
    // value.
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { record["parameters"][parameter.Name()] = value; },
                   parameter.GetValue());
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // handler would throw out of a logging call.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard lock(mutex);
    if (!collectionEnabled || path.empty() || openFailed) return;
    // The file is opened by the first event that is to be kept. A failed open sets openFailed, so
    // the warning appears once and later events return early.
    if (!out.is_open()) {
        out.open(path, std::ios::app);
        if (!out) {
            openFailed = true;
            Debug::LogWarning("analytics events are not kept: " + path + " cannot be opened");
            return;
        }
    }
    // Each event is flushed at once, so a killed run loses none of what it sent.
    out << line << '\n';
    out.flush();
}
