#pragma once
#include <cstdint>
#include <span>

#include "foundation/XmlRecord.h"

/// The player's settings record: volumes, auto-fire, look sensitivity, sprint speed, the first-load
/// flag and the flags a gameplay scene leaves for the main menu. Stored enciphered under "save".
struct SaveState {
    /// 0 until a campaign level has been completed; selects the first-run seeding.
    std::int32_t loadFirstTime = 0;
    /// Unused by the game.
    std::int32_t cash = 0;
    /// Effects and voice volume, 0..1.
    float soundFxVolume = 0.75f;
    /// Music volume, 0..1.
    float backgroundVolume = 0.15f;
    /// 1 = automatic fire on.
    std::int32_t autoShoot = 1;
    /// Look sensitivity handed to the player's look.
    float controlSensitivity = 1.5f;
    /// Bit n set = gun n unlocked (only isWeaponUnlocked / UnlockWeapon use it).
    std::int32_t weaponUnlocked = 0;
    /// Unused by the game.
    std::int32_t weaponEquipped = 0;
    /// Unused (the gun in hand lives in the store key of the same name).
    std::int32_t selectedWeaponIndex = 0;
    /// 1 = the menu opens mode selection when it next starts.
    std::int32_t nextButtonPressed = 0;
    /// 1 = the menu re-enters the bot-match menu when it next starts.
    std::int32_t playAgainButtonPressed = 0;
    /// 1 = the menu opens the store on the equipped gun when it next starts.
    std::int32_t gamePlayLoadoutButtonPressed = 0;
    /// 1 once the name-entry panel was shown.
    std::int32_t nameEntryPanelSeen = 0;
    /// Unused by the game.
    std::int32_t isRated = 0;
    /// Unused by the game.
    std::int32_t medicKit = 0;
    /// Unused by the game.
    std::int32_t grenade = 0;
    /// Unused by the game.
    std::int32_t invulnerable = 0;
    /// Unused by the game.
    std::int32_t count = 0;
    /// The player's sprint speed.
    float sprintSpeed = 7.5f;

    /// The name of the record's root element.
    static constexpr const char* XmlRoot = "SaveState";
    /// The nineteen fields in their stored order.
    static std::span<const XmlField<SaveState>> XmlFields();

    friend bool operator==(const SaveState&, const SaveState&) = default;
};
