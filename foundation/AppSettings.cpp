#include "foundation/AppSettings.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
constexpr const char* kPassphraseKey = "savePassphrase";
constexpr const char* kPassphraseVariable = "OFFLINE_SHOOTER_SAVE_PASSPHRASE";

std::unique_ptr<AppSettings>& Cached() {
    static std::unique_ptr<AppSettings> settings;
    return settings;
}

// Tests change the environment and the data folder; the next run of the settings reads them again.
const bool registered = (StaticReset::Register("AppSettings", [] { Cached().reset(); }), true);
}  // namespace

const AppSettings& AppSettings::Current() {
    (void)registered;
    if (!Cached()) {
        auto settings = std::make_unique<AppSettings>(FromFile(FilePath()));
        settings->ApplyEnvironment();
        Cached() = std::move(settings);
    }
    return *Cached();
}

std::string AppSettings::FilePath() {
    return Paths::AuthoredDataDir() + "/config/app.json";
}

AppSettings AppSettings::FromJsonText(std::string_view text, std::string_view origin) {
    AppSettings settings;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it read, which may hold the pass phrase.
        Debug::LogWarning(std::string(origin) + " is not valid JSON (at byte " + std::to_string(e.byte) +
                          "); its settings are ignored");
        return settings;
    }
    if (!root.is_object()) {
        Debug::LogWarning(std::string(origin) + " does not hold a JSON object; its settings are ignored");
        return settings;
    }
    if (auto found = root.find(kPassphraseKey); found != root.end()) {
        if (found->is_string())
            settings.savePassphrase = found->get<std::string>();
        else
            Debug::LogWarning(std::string(origin) + ": " + kPassphraseKey + " must be a string");
    }
    return settings;
}

AppSettings AppSettings::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogWarning("no app settings at " + path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), path);
}

void AppSettings::ApplyEnvironment() {
    const char* passphrase = std::getenv(kPassphraseVariable);
    if (passphrase && *passphrase) savePassphrase = passphrase;
}
