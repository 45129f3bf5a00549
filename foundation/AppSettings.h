#pragma once
#include <string>
#include <string_view>

/// The game's own settings that are not the player's: read from the authored file config/app.json,
/// with environment variables taking precedence. Later services add their keys here.
struct AppSettings {
    /// The pass phrase the settings record is enciphered with; empty when none is configured.
    std::string savePassphrase;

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
};
