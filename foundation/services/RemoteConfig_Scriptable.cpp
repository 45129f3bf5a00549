/*
 * Turns the authored defaults file into an ordered list of key and value texts. LoadFile reads the
 * text, hands it to Parse and returns an asset even on failure, so a failed load shows as an empty
 * list and not as a null pointer. Parse appends to the asset it is given, while AddKey serves
 * later additions and refuses a key that is already listed.
 */
#include "foundation/services/RemoteConfig_Scriptable.h"

#include <nlohmann/json.hpp>

#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"

namespace {
// Flattens one JSON value to text: a string loses its quotes, null becomes empty, and 2.50 comes
// out as "2.5".
std::string ValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return {};
    // Indent -1 keeps objects and arrays on one line. The replace handler substitutes invalid
    // UTF-8, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

void RemoteConfig_Scriptable::AddKey(DataType entry) {
    // The first entry with a key wins, so a key added from code cannot override an authored
    // default.
    for (const DataType& existing : RemoteConfig_Keys)
        if (existing.Key == entry.Key) return;
    RemoteConfig_Keys.push_back(std::move(entry));
}

bool RemoteConfig_Scriptable::Parse(const std::string& text, RemoteConfig_Scriptable& out,
                                    std::string& problem) {
    nlohmann::json document = BoundedJson::Parse(text, problem);
    if (document.is_discarded()) return false;
    if (!document.is_object() || !document.contains("keys") || !document["keys"].is_array()) {
        problem = "no \"keys\" list";
        return false;
    }
    for (const nlohmann::json& entry : document["keys"]) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) {
            problem = "an entry without a \"key\" text";
            return false;
        }
        // Entries read before a bad one stay in `out` when Parse fails, which is why LoadFile
        // clears the list.
        out.RemoteConfig_Keys.push_back({entry["key"].get<std::string>(), entry.contains("value")
                                                                              ? ValueText(entry["value"])
                                                                              : std::string()});
    }
    return true;
}

std::shared_ptr<RemoteConfig_Scriptable> RemoteConfig_Scriptable::LoadFile(const std::string& path) {
    auto asset = std::make_shared<RemoteConfig_Scriptable>();
    std::string text, problem;
    if (BoundedFile::ReadExisting(path, text, problem) && !Parse(text, *asset, problem))
        asset->RemoteConfig_Keys.clear();
    if (!problem.empty())
        Debug::LogError("remote-configuration defaults " + path + ": " + problem + "; no built-in defaults");
    return asset;
}

std::string RemoteConfig_Scriptable::DefaultsPath() {
    return Paths::AuthoredDataDir() + "/remote-config/defaults.json";
}
