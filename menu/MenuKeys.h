#pragma once
#include <string_view>

/// Keys of the persistent store that the menus own and gameplay reads or writes.
namespace MenuKeys {
/// Currencies and gadget counts.
inline constexpr std::string_view Gold = "gold";
inline constexpr std::string_view SecretPoints = "secretPoints";
inline constexpr std::string_view Grenade = "Grenade";
inline constexpr std::string_view Injection = "Injection";
/// Guns: "weapon" + n owned, the equipped gun of each class (-99 none), the gun in hand.
inline constexpr std::string_view WeaponPrefix = "weapon";
inline constexpr std::string_view AssaultEquipped = "AssaultEquipped";
inline constexpr std::string_view SniperEquipped = "SniperEquipped";
inline constexpr std::string_view SelectedWeaponIndex = "selectedWeaponIndex";
inline constexpr std::string_view WeaponName = "WeaponName";
/// Settings: blood on screen (0/1) and the enemies' damage.
inline constexpr std::string_view BloodEffect = "BloodEffect";
inline constexpr std::string_view Difficulty = "Difficulty";
/// The profile level.
inline constexpr std::string_view LastLevel = "LastLevel";
/// The current level of each campaign mode.
inline constexpr std::string_view CurrentLevel = "currentLevel";
inline constexpr std::string_view SniperCurrentLevel = "sniperCurrentLevel";
inline constexpr std::string_view CoverStrikeCurrentLevel = "CoverStrikeCurrentLevel";
/// The menu's pop-up counter, the last modes chosen, the last level's experience.
inline constexpr std::string_view MMPopupCount = "MMPopupCount";
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view TempExperience = "TempExperience";
inline constexpr std::string_view EquippedBullet = "equippedBullet";
}  // namespace MenuKeys
