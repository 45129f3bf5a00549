#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The game's own settings that are not the player's: read from the authored file config/app.json, with
/// environment variables taking precedence (OFFLINE_SHOOTER_ + the entry's name in upper case with
/// underscores: attributionDevKey is OFFLINE_SHOOTER_ATTRIBUTION_DEV_KEY). Secrets live here, never in the
/// code, and no warning ever quotes a value.
struct AppSettings {
    /// The pass phrase the settings record is enciphered with; empty when none is configured.
    std::string savePassphrase;
    /// The install-attribution SDK's developer key.
    std::string attributionDevKey;
    /// The store the build is published outside of, told to the attribution SDK (empty: the usual store).
    std::string attributionStoreName;
    /// The marketing SDK's access token.
    std::string marketingAccessToken;
    /// The app's identifier in its store, for the marketing SDK.
    std::string marketingAppId;
    /// The marketing SDK's own identifier of the app.
    std::string marketingSdkAppId;
    /// The ad SDK's identifier of the app.
    std::string adAppId;
    /// The ad unit identifiers by ad kind ("appOpen", "interstitial", "rewarded", "smallBanner", ...).
    std::map<std::string, std::vector<std::string>> adUnitIds;

    /// Debug switch: the attribution SDK's own debug mode.
    bool attributionTestMode = false;
    /// Debug switch: the attribution wrapper writes conversion and deep-link payloads into its log.
    bool attributionLogConversionData = false;
    /// Debug switch: the marketing SDK's debug mode and its debug log level.
    bool marketingDebugMode = false;
    /// Debug switch: the ad-mediation manager's debug log.
    bool adDebugLog = false;

    /// The ad kinds `adUnitIds` may name.
    static const std::vector<std::string>& AdUnitKinds();

    /// The settings of this run: the authored file and the environment, read on first use.
    static const AppSettings& Current();
    /// The authored file's path: <authored data folder>/config/app.json.
    static std::string FilePath();
    /// Settings from a JSON text (`origin` names it in warnings); unusable entries are left empty.
    static AppSettings FromJsonText(std::string_view text, std::string_view origin);
    /// Settings from a file (missing or unreadable: empty settings, with a warning).
    static AppSettings FromFile(const std::string& path);
    /// Overrides the entries whose environment variable is set and not empty.
    void ApplyEnvironment();
    /// The environment variable of an entry: "attributionDevKey" gives "OFFLINE_SHOOTER_ATTRIBUTION_DEV_KEY".
    static std::string VariableOf(std::string_view entry);
};
