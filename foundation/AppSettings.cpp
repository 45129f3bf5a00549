/*
 * Loads the app's settings from a JSON file and lets environment variables override them.
 * Current() builds the settings on first use and keeps them until a static reset. Two tables tie
 * each entry's name to a member, and the same name yields both the JSON key and the environment
 * variable, so both sources are read by looping over the tables. Bad input is logged and skipped
 * one entry at a time, leaving the earlier value in place.
 */
#include "foundation/AppSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/BoundedFile.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"

namespace {
using nlohmann::json;

// Pairs an entry's name with a pointer to the member it fills, so one loop can serve all the text
// settings.
struct TextEntry {
    const char* name;
    std::string AppSettings::*field;
};
struct SwitchEntry {
    const char* name;
    bool AppSettings::*field;
};

// A new text setting needs only its member and a row here; file and environment both pick it up.
// Renaming a row changes its JSON key and its variable together.
constexpr TextEntry kTexts[] = {
    {"savePassphrase", &AppSettings::savePassphrase},
    {"attributionDevKey", &AppSettings::attributionDevKey},
    {"attributionStoreName", &AppSettings::attributionStoreName},
    {"marketingAccessToken", &AppSettings::marketingAccessToken},
    {"marketingAppId", &AppSettings::marketingAppId},
    {"marketingSdkAppId", &AppSettings::marketingSdkAppId},
    {"adAppId", &AppSettings::adAppId},
};
constexpr SwitchEntry kSwitches[] = {
    {"attributionTestMode", &AppSettings::attributionTestMode},
    {"attributionLogConversionData", &AppSettings::attributionLogConversionData},
    {"marketingDebugMode", &AppSettings::marketingDebugMode},
    {"adDebugLog", &AppSettings::adDebugLog},
};
constexpr const char* kUnitIdsName = "adUnitIds";

// A function-local static exists from the first call, so the order in which source files
// initialise their globals does not matter.
std::unique_ptr<AppSettings>& Cached() {
    static std::unique_ptr<AppSettings> settings;
    return settings;
}

// Tests change the environment and the data folder; the next run of the settings reads them again.
const bool registered = (StaticReset::Register("AppSettings", [] { Cached().reset(); }), true);

// Callers pass the entry's name and the rule it broke, not the rejected value, which could be a
// secret.
void Warn(std::string_view origin, std::string_view entry, std::string_view problem) {
    Debug::LogWarning(std::string(origin) + ": " + std::string(entry) + " " + std::string(problem));
}

// The unit identifiers: an object of kind to an array of strings. A bad kind or a bad list is left out
// alone; the others stand.
void ReadUnitIds(const json& value, std::string_view origin, AppSettings& settings) {
    if (!value.is_object()) {
        Warn(origin, kUnitIdsName, "must be an object of ad kind to a list of identifiers");
        return;
    }
    const auto& kinds = AppSettings::AdUnitKinds();
    for (const auto& [kind, ids] : value.items()) {
        // The match is exact, including letter case, so "Rewarded" is refused where "rewarded" is
        // accepted.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            Warn(origin, kUnitIdsName, "names an unknown ad kind '" + kind + "'");
            continue;
        }
        // An empty array passes this test and is stored as an empty list. One element that is not
        // a string rejects the whole list.
        const bool allText = ids.is_array() && std::all_of(ids.begin(), ids.end(),
                                                           [](const json& id) { return id.is_string(); });
        if (!allText) {
            Warn(origin, std::string(kUnitIdsName) + "." + kind, "must be a list of strings");
            continue;
        }
        settings.adUnitIds[kind] = ids.get<std::vector<std::string>>();
    }
}

// An environment switch: 1/true/yes/on or 0/false/no/off, in any letter case.
bool ParseSwitch(std::string text, bool& out) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "1" || text == "true" || text == "yes" || text == "on") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "no" || text == "off") {
        out = false;
        return true;
    }
    // `out` is untouched here, so the caller's setting keeps the value it had.
    return false;
}
}  // namespace

// The accepted keys of `adUnitIds`; ReadUnitIds drops any other kind with a warning.
const std::vector<std::string>& AppSettings::AdUnitKinds() {
    static const std::vector<std::string> kinds = {"appOpen",
                                                   "interstitial",
                                                   "interstitialStatic",
                                                   "rewarded",
                                                   "rewardedInterstitial",
                                                   "smallBanner",
                                                   "smallBannerGamePlay",
                                                   "largeBanner",
                                                   "adaptiveBanner",
                                                   "smartBanner",
                                                   "customBanner",
                                                   "nativeOverlay",
                                                   "nativeOverlayFullScreen"};
    return kinds;
}

// The file is read first and the environment applied after it, so variables win. The cache is
// filled only once both are done. A static reset destroys the object, so the returned reference
// must not be held across one.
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

// Puts an underscore before each capital except a leading one, then uppercases: "adUnitIds"
// becomes "OFFLINE_SHOOTER_AD_UNIT_IDS".
std::string AppSettings::VariableOf(std::string_view entry) {
    std::string name = "OFFLINE_SHOOTER_";
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(entry[i]);
        if (std::isupper(c) && i > 0) name += '_';
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

AppSettings AppSettings::FromJsonText(std::string_view text, std::string_view origin) {
    AppSettings settings;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's own message quotes the text it read, which may hold a secret.
        Debug::LogWarning(std::string(origin) + " is not valid JSON (at byte " + std::to_string(e.byte) +
                          "); its settings are ignored");
        return settings;
    }
    // Text such as `[]` or `5` parses as valid JSON but has no named entries to look up.
    if (!root.is_object()) {
        Debug::LogWarning(std::string(origin) + " does not hold a JSON object; its settings are ignored");
        return settings;
    }
    for (const TextEntry& entry : kTexts) {
        auto found = root.find(entry.name);
        // A missing entry is normal and keeps its default without a warning; only a wrong type is
        // reported.
        if (found == root.end()) continue;
        if (found->is_string())
            settings.*entry.field = found->get<std::string>();
        else
            Warn(origin, entry.name, "must be a string");
    }
    for (const SwitchEntry& entry : kSwitches) {
        auto found = root.find(entry.name);
        if (found == root.end()) continue;
        if (found->is_boolean())
            settings.*entry.field = found->get<bool>();
        else
            Warn(origin, entry.name, "must be true or false");
    }
    if (auto found = root.find(kUnitIdsName); found != root.end()) ReadUnitIds(*found, origin, settings);
    return settings;
}

// A file that cannot be read is not fatal: the defaults are returned, and Current() can still fill
// them from the environment.
AppSettings AppSettings::FromFile(const std::string& path) {
    std::string text, error;
    if (!BoundedFile::ReadExisting(path, text, error)) {
        Debug::LogWarning("no app settings at " + path + " (" + error + ")");
        return {};
    }
    return FromJsonText(text, path);
}

void AppSettings::ApplyEnvironment() {
    for (const TextEntry& entry : kTexts) {
        const char* value = std::getenv(VariableOf(entry.name).c_str());
        // An empty variable counts as unset, so the environment can replace a text from the file
        // but not blank it.
        if (value && *value) this->*entry.field = value;
    }
    for (const SwitchEntry& entry : kSwitches) {
        const std::string variable = VariableOf(entry.name);
        const char* value = std::getenv(variable.c_str());
        if (!value || !*value) continue;
        // ParseSwitch writes straight into the member, but only for a word it knows.
        if (!ParseSwitch(value, this->*entry.field))
            Debug::LogWarning(variable + " must be 1, 0, true, false, yes, no, on or off; it is ignored");
    }
    const std::string unitVariable = VariableOf(kUnitIdsName);
    if (const char* value = std::getenv(unitVariable.c_str()); value && *value) {
        // With exceptions turned off, a syntax error comes back as a discarded value instead of
        // being thrown.
        json ids = json::parse(value, nullptr, false);
        if (ids.is_discarded()) {
            Debug::LogWarning(unitVariable + " is not valid JSON; it is ignored");
        } else {
            // The variable replaces the file's identifiers as a whole. If the file lists
            // "rewarded" and "interstitial" and the variable only "rewarded", no "interstitial"
            // list remains.
            adUnitIds.clear();
            ReadUnitIds(ids, unitVariable, *this);
        }
    }
}
