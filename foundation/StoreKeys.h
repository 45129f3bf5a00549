#pragma once
#include <string>
#include <string_view>

/// How the game names and reads its keys in the persistent store.
///
/// Three kinds (32-bit int, 32-bit float, string), one kind per key; a key never written reads as 0, 0.0
/// or "" unless the reader passes its own default. Booleans are ints 0/1. Families append a decimal number
/// without leading zeros to a fixed prefix ("levelUnlocked-" + n, "weapon" + n). Writes are seen at once by
/// later reads; the store reaches the disk when the app pauses or quits, or on an explicit
/// PlayerPrefs::Save(), which only a few places ask for.
namespace StoreKeys {

/// Launch counters and markers of the start-up routine.
inline constexpr std::string_view SessionCount = "SessionCount";
inline constexpr std::string_view MissionCompleteSession = "MissionComplete_Session";
inline constexpr std::string_view AllowSessionAd = "AllowSessionAd";
/// The settings record, and where an unreadable one is kept.
inline constexpr std::string_view Save = "save";
inline constexpr std::string_view SaveUnreadable = "save.unreadable";
/// The menu's last-chosen modes (tested by presence).
inline constexpr std::string_view CampMode = "CampMode";
inline constexpr std::string_view MultiMode = "MultiMode";
/// The first Assault level's unlock key: present once the store has been seeded.
inline constexpr std::string_view FirstLevelUnlocked = "levelUnlocked-0";

/// A key of a numbered family: `prefix` followed by `index` in decimal ("weapon" + 3 = "weapon3").
std::string Indexed(std::string_view prefix, int index);
/// The marker of an app version: "V" followed by the version string ("V1.2.0").
std::string VersionMarker(std::string_view version);

/// A boolean stored as an int: true when the key holds a value other than 0.
bool GetBool(std::string_view key, bool defaultValue = false);
/// Stores a boolean as 1 or 0.
void SetBool(std::string_view key, bool value);

}  // namespace StoreKeys
