#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/RemoteConfigService.h"
#include "platform/services/RemoteConfigValues.h"

/// Remote configuration served from a JSON file: an object of key to value. A missing file is a fetch
/// with no remote values; a malformed one, one nesting too deep, or one that is not a regular file of
/// at most BoundedFile::kDefaultLimit bytes is a warning and no remote values; without internet
/// reachability the fetch fails, as the real one would.
class LocalRemoteConfigService : public RemoteConfigService {
public:
    /// `valuesFile`: the remote values (empty: none); `fetchSeconds`: real seconds a fetch takes.
    LocalRemoteConfigService(std::string valuesFile, double fetchSeconds);
    /// Accepted at once (the local server has no limits to set).
    ServiceTask<Unit> SetConfigSettings(const ConfigSettings& settings) override;
    /// Kept at once.
    ServiceTask<Unit> SetDefaults(std::map<std::string, std::string> defaults) override;
    /// Reads the file when the fetch delay has passed; fails without internet reachability.
    ServiceTask<Unit> Fetch(double cacheExpirySeconds) override;
    /// Makes the last fetch the answered values, at once.
    ServiceTask<bool> Activate() override;
    /// The activated value, else the default, else a static one.
    ConfigValue GetValue(std::string_view key) const override;

    /// Reads remote values from JSON text: strings as they are, True/False for booleans, numbers in
    /// their JSON form, objects and arrays as compact JSON text; null values are skipped. False with
    /// `problem` set when the text is not a JSON object or nests deeper than BoundedJson::kMaxDepth.
    static bool ParseValues(std::string_view json, std::map<std::string, std::string>& out,
                            std::string& problem);

private:
    std::string valuesFile;
    double fetchSeconds;
    std::shared_ptr<RemoteConfigValues> values = std::make_shared<RemoteConfigValues>();
};
