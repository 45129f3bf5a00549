#include "platform/services/LocalRemoteConfigService.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace {
const Logger& ServiceLog() {
    static const Logger logger("RemoteConfigService", "33");
    return logger;
}

template <class T>
ServiceTask<T> Done(T value) {
    TaskCompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.Task();
}

// What the server would answer now: the file's values, or nothing.
std::map<std::string, std::string> ReadServerValues(const std::string& file) {
    std::map<std::string, std::string> values;
    if (file.empty()) return values;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        ServiceLog().Info("no remote values: there is no file " + file);
        return values;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    if (!in || !LocalRemoteConfigService::ParseValues(text.str(), values, problem)) {
        ServiceLog().Warning("remote values in " + file + " cannot be read (" +
                             (problem.empty() ? std::string("read error") : problem) +
                             "): the defaults stand");
        values.clear();
    }
    return values;
}
}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(std::string valuesFile, double fetchSeconds)
    : valuesFile(std::move(valuesFile)), fetchSeconds(fetchSeconds) {}

ServiceTask<Unit> LocalRemoteConfigService::SetConfigSettings(const ConfigSettings&) {
    return Done(Unit{});
}

ServiceTask<Unit> LocalRemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
    values->SetDefaults(std::move(defaults));
    return Done(Unit{});
}

ServiceTask<Unit> LocalRemoteConfigService::Fetch(double) {
    TaskCompletionSource<Unit> source;
    MainThreadExecutor::PostAfterRealtime(fetchSeconds, [source, file = valuesFile, store = values] {
        if (Application::internetReachability == NetworkReachability::NotReachable) {
            source.TrySetException("the server cannot be reached: no internet connection");
            return;
        }
        store->SetFetched(ReadServerValues(file));
        source.TrySetResult(Unit{});
    });
    return source.Task();
}

ServiceTask<bool> LocalRemoteConfigService::Activate() {
    return Done(values->Activate());
}

ConfigValue LocalRemoteConfigService::GetValue(std::string_view key) const {
    return values->Get(key);
}

bool LocalRemoteConfigService::ParseValues(std::string_view json, std::map<std::string, std::string>& out,
                                           std::string& problem) {
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        problem = "not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        problem = "not a JSON object of key to value";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_null()) continue;
        if (value.is_string())
            out[key] = value.get<std::string>();
        else if (value.is_boolean())
            out[key] = value.get<bool>() ? "True" : "False";
        else
            out[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return true;
}
