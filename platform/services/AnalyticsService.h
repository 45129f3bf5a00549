#pragma once
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

/// One parameter of an analytics event: a name with a string, whole-number or decimal value. Made only
/// through the three factories, so a braced list never turns into one by accident.
class AnalyticsParameter {
public:
    /// A string, whole-number or decimal value.
    using Value = std::variant<std::string, std::int64_t, double>;
    /// A parameter with a string value.
    static AnalyticsParameter String(std::string name, std::string value);
    /// A parameter with a whole-number value.
    static AnalyticsParameter Long(std::string name, std::int64_t value);
    /// A parameter with a decimal value.
    static AnalyticsParameter Double(std::string name, double value);

    /// The parameter's name.
    const std::string& Name() const { return name; }
    /// The parameter's value.
    const Value& GetValue() const { return value; }
    /// The value as text (numbers in the locale-independent form).
    std::string ValueText() const;

private:
    AnalyticsParameter(std::string name, Value value) : name(std::move(name)), value(std::move(value)) {}
    std::string name;
    Value value;
};

/// The analytics service: a collection switch, user properties, the session time-out and events with
/// none, one or many parameters.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Switches collection on or off; events logged while off are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Sets a user property sent with later events.
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    /// How long the app may stay in the background before a new session starts.
    virtual void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) = 0;
    /// An event without parameters.
    virtual void LogEvent(std::string_view name) = 0;
    /// An event with one string parameter.
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) = 0;
    /// An event with one whole-number parameter.
    virtual void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) = 0;
    /// An event with one decimal parameter.
    virtual void LogEvent(std::string_view name, std::string_view parameter, double value) = 0;
    /// An event with the parameters given, in order.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};
