#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class PrefsStore;

/// The scripts' view of the player prefs: forwards to the store the engine attached, or to an internal
/// in-memory store when none is attached. Main thread only.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    /// Points the facade at the engine's store (not owned; nullptr detaches).
    static void Use(PrefsStore* store);
    /// Detaches the engine's store and drops the internal one (between tests).
    static void Reset();

    /// Stores an integer, replacing whatever the key held.
    static void SetInt(std::string_view key, std::int32_t value);
    /// The key's integer; `defaultValue` when the key is missing or holds another type.
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    /// Stores a float, replacing whatever the key held.
    static void SetFloat(std::string_view key, float value);
    /// The key's float; `defaultValue` when the key is missing or holds another type.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a string, replacing whatever the key held.
    static void SetString(std::string_view key, std::string_view value);
    /// A copy of the key's string, or `defaultValue` (a copy is safe to keep across later writes).
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    /// True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes the key.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes the pending changes to disk; false (error logged) when that failed.
    static bool Save();
};
