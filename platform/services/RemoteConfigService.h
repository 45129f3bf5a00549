#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/ServiceTask.h"

/// The settings record the remote-configuration service takes before anything else.
struct ConfigSettings {
    /// How long a fetch may take before it fails, in milliseconds (0: the service's own limit).
    std::uint64_t fetchTimeoutInMilliseconds = 0;
    /// The least time between two fetches that really go to the server, in milliseconds.
    std::uint64_t minimumFetchIntervalInMilliseconds = 0;
};

/// Where a value the service answers came from.
enum class ValueSource {
    Static,   ///< no value at all: neither fetched nor a default
    Remote,   ///< fetched and activated
    Default,  ///< the defaults the game handed to the service
};

/// One value as the service answers it: always text, with typed readings of that text.
struct ConfigValue {
    /// The value's text (empty for a static value).
    std::string text;
    /// Where the value came from.
    ValueSource source = ValueSource::Static;
    /// The text as a whole number; throws ConfigText::FormatError when it is not one.
    std::int64_t LongValue() const;
    /// The text as a number; throws ConfigText::FormatError when it is not one.
    double DoubleValue() const;
    /// The text as True/False; throws ConfigText::FormatError when it is neither.
    bool BooleanValue() const;
};

/// The remote-configuration service: settings, defaults, one fetch, activation, values by key.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    /// Hands the service its settings record.
    virtual ServiceTask<Unit> SetConfigSettings(const ConfigSettings& settings) = 0;
    /// Hands the service its default values, one text per key; replaces earlier defaults.
    virtual ServiceTask<Unit> SetDefaults(std::map<std::string, std::string> defaults) = 0;
    /// Fetches the remote values; a cache expiry of 0 always goes to the server.
    virtual ServiceTask<Unit> Fetch(double cacheExpirySeconds) = 0;
    /// Makes the fetched values the ones answered; true when that changed anything.
    virtual ServiceTask<bool> Activate() = 0;
    /// The value of a key now: activated remote value, else default, else static.
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};
