#pragma once
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/services/RemoteConfigService.h"

/// The values a remote-configuration service holds: defaults, the last fetch, and what was activated.
/// Guarded, since a fetch may end on a worker thread.
class RemoteConfigValues {
public:
    /// Values by key.
    using Table = std::map<std::string, std::string, std::less<>>;

    /// Replaces the defaults.
    void SetDefaults(std::map<std::string, std::string> defaults);
    /// Keeps what a fetch brought, for the next activation.
    void SetFetched(std::map<std::string, std::string> fetched);
    /// Makes the last fetch the answered values; true when that changed them.
    bool Activate();
    /// The activated value, else the default, else a static (empty) value.
    ConfigValue Get(std::string_view key) const;
    /// The defaults handed over so far.
    Table Defaults() const;

private:
    mutable std::mutex mutex;
    Table defaults;
    Table fetched;
    Table active;
    bool fetchWaiting = false;
};
