/*
 * Plays a remote config server with a local JSON file. Fetch waits, reads the file and hands its
 * values to the store, while SetDefaults, Activate and GetValue work on that same store. Calls
 * with nothing to wait for return tasks that are already complete.
 */
#include "platform/services/LocalRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"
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
    std::string text, problem;
    BoundedFile::Result read = BoundedFile::Read(file, text, problem);
    // A missing file is an ordinary case, logged as information. Like an unreadable one it yields
    // an empty map, so the fetch itself still succeeds.
    if (read == BoundedFile::Result::Missing) {
        ServiceLog().Info("no remote values: there is no file " + file);
        return values;
    }
    // The order matters: ParseValues runs only when the text was really read, and either step
    // leaves its reason in problem.
    if (read != BoundedFile::Result::Read || !LocalRemoteConfigService::ParseValues(text, values, problem)) {
        ServiceLog().Warning("remote values in " + file + " cannot be read (" + problem +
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

// The argument is ignored, so each online fetch reads the file afresh.
ServiceTask<Unit> LocalRemoteConfigService::Fetch(double) {
    TaskCompletionSource<Unit> source;
    // Captures the file name and the store rather than this, so the callback does not touch the
    // service object.
    MainThreadExecutor::PostAfterRealtime(fetchSeconds, [source, file = valuesFile, store = values] {
        // Checked after the delay. Offline, the task fails and the store keeps what it had.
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
    nlohmann::json document = BoundedJson::Parse(json, problem);
    if (document.is_discarded()) return false;
    if (!document.is_object()) {
        problem = "not a JSON object of key to value";
        return false;
    }
    // Values become text: true gives "True", 1.5 gives "1.5", and arrays or objects give compact
    // JSON. A null is skipped, leaving its key unset. Strings take their own branch because dump
    // would put quotes around them.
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
