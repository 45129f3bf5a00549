/*
 * Supplies the table that pairs each stored name with a SaveState member, which lets shared XML
 * code handle the record without knowing its fields.
 */
#include "foundation/SaveState.h"

#include <array>

// The strings name the values in stored records, so a member can be renamed freely, but a changed
// string no longer matches records already saved.
std::span<const XmlField<SaveState>> SaveState::XmlFields() {
    // The size must grow with the list: a twentieth entry does not compile until 19 is raised.
    static const std::array<XmlField<SaveState>, 19> fields = {{
        {"loadFirstTime", &SaveState::loadFirstTime},
        {"cash", &SaveState::cash},
        {"soundFxVolume", &SaveState::soundFxVolume},
        {"backgroundVolume", &SaveState::backgroundVolume},
        {"autoShoot", &SaveState::autoShoot},
        {"controlSensitivity", &SaveState::controlSensitivity},
        {"weaponUnlocked", &SaveState::weaponUnlocked},
        {"weaponEquipped", &SaveState::weaponEquipped},
        {"selectedWeaponIndex", &SaveState::selectedWeaponIndex},
        {"nextButtonPressed", &SaveState::nextButtonPressed},
        {"playAgainButtonPressed", &SaveState::playAgainButtonPressed},
        {"gamePlayLoadoutButtonPressed", &SaveState::gamePlayLoadoutButtonPressed},
        {"nameEntryPanelSeen", &SaveState::nameEntryPanelSeen},
        {"isRated", &SaveState::isRated},
        {"medicKit", &SaveState::medicKit},
        {"grenade", &SaveState::grenade},
        {"invulnerable", &SaveState::invulnerable},
        {"count", &SaveState::count},
        {"sprintSpeed", &SaveState::sprintSpeed},
    }};
    // The array is static, so the returned span stays valid.
    return fields;
}
