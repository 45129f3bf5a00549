/*
 * Decides which popup the level-complete screen shows, from progress, balances and marks in the
 * player's store. One function looks for an affordable gun, one for the campaign mode this level
 * leads to, one for a bot match the profile level has reached, and Shown picks a single winner
 * from their results. Everything here only reads the store, so setting the "already shown" marks
 * is up to the caller.
 */
#include "campaign/screens/CompletePopups.h"

#include "menu/LevelSelectionNew.h"
#include "menu/MenuKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "player/weapons/GunTable.h"

namespace {
bool Is(const char* key, int value) {
    return PlayerPrefs::GetInt(key) == value;
}

// The pop-up has not been shown and the mode is not open yet.
bool StillToCome(CompletePopup mode) {
    return !Is(CompletePopups::PopupKey(mode), 1) && !Is(CompletePopups::OpenKey(mode), 1);
}
}  // namespace

std::optional<CompletePopups::GunOffer> CompletePopups::FindGunOffer(int mode) {
    // Guns are numbered with the assault guns first and the sniper guns after them. Assault and
    // cover strike search the first block, sniper the second, and other modes offer nothing.
    int first = 0;
    int last = GunTable::kAssaultGunCount - 1;
    if (mode == LevelSelectionNew::SNIPER) {
        first = GunTable::kAssaultGunCount;
        last = GunTable::kGunCount - 1;
    } else if (mode != LevelSelectionNew::ASSAULT && mode != LevelSelectionNew::COVERSTRIKE) {
        return std::nullopt;
    }
    const int gold = PlayerPrefs::GetInt(MenuKeys::Gold);
    const int secretPoints = PlayerPrefs::GetInt(MenuKeys::SecretPoints);
    const GunTable& table = GunTable::Game();
    // The lowest-numbered gun that passes every test wins, not the cheapest or the best.
    for (int n = first; n <= last; ++n) {
        const GunData* gun = table.Gun(n);
        if (!gun) continue;
        const StoreWeapon& asset = gun->store;
        if (PlayerPrefs::GetInt("SeenIndex_" + std::to_string(n)) == 1) continue;
        // The weapon key is built from the gun's prefsIndex, while the seen key above uses its
        // table number n; the two can differ, so they must not be swapped.
        if (PlayerPrefs::GetInt(std::string(MenuKeys::WeaponPrefix) + std::to_string(asset.prefsIndex)) == 1)
            continue;
        // Both prices must be covered: 500 gold and 10 secret points do not reach a gun at 400
        // gold and 20 points.
        if (gold < asset.goldPrice || secretPoints < asset.spPrice) continue;
        return GunOffer{n, asset.name};
    }
    return std::nullopt;
}

CompletePopup CompletePopups::LeadsToMode(int mode) {
    // A popup needs the level's mark set, the next mode's first level still locked, and the mode
    // neither announced nor open.
    if (mode == LevelSelectionNew::ASSAULT && Is("levelUnlocked-5", 1) && !Is("sniperLevelUnlocked-1", 1) &&
        StillToCome(CompletePopup::Sniper))
        return CompletePopup::Sniper;
    if (mode == LevelSelectionNew::SNIPER && Is("sniperLevelUnlocked-6", 1) &&
        !Is("CoverStrikeLevelUnlocked-1", 1) && StillToCome(CompletePopup::CoverStrike))
        return CompletePopup::CoverStrike;
    return CompletePopup::None;
}

CompletePopup CompletePopups::BotMatchReached() {
    const int profile = PlayerPrefs::GetInt(MenuKeys::LastLevel);
    // Checked from the lowest threshold up, so a player at profile 9 hears of TDM first, and of
    // FreeForAll only once TDM is announced or open. The last test, above 8, starts at 9.
    if (profile >= 5 && !Is("MultiLevelUnlocked-1", 1) && StillToCome(CompletePopup::TDM))
        return CompletePopup::TDM;
    if (profile >= 7 && !Is("FFALevelUnlocked-1", 1) && StillToCome(CompletePopup::FreeForAll))
        return CompletePopup::FreeForAll;
    if (profile > 8 && !Is("BRLevelUnlocked-1", 1) && StillToCome(CompletePopup::BR))
        return CompletePopup::BR;
    return CompletePopup::None;
}

const char* CompletePopups::PopupKey(CompletePopup mode) {
    switch (mode) {
        case CompletePopup::Sniper:
            return "SniperPopup";
        case CompletePopup::CoverStrike:
            return "CoverStrikePopup";
        case CompletePopup::TDM:
            return "TDMPopup";
        case CompletePopup::FreeForAll:
            return "FFAPopup";
        case CompletePopup::BR:
            return "BRPopup";
        default:
            return "WeaponPopupShown";
    }
}

const char* CompletePopups::OpenKey(CompletePopup mode) {
    // The numbers do not follow the order in which modes are announced: CoverStrike, the second
    // campaign mode, is Mode5. They are store keys, so changing one loses the saved state.
    switch (mode) {
        case CompletePopup::Sniper:
            return "Mode1";
        case CompletePopup::TDM:
            return "Mode2";
        case CompletePopup::FreeForAll:
            return "Mode3";
        case CompletePopup::BR:
            return "Mode4";
        case CompletePopup::CoverStrike:
            return "Mode5";
        default:
            return "";
    }
}

CompletePopup CompletePopups::Shown(bool gunOffered, CompletePopup leadsTo, CompletePopup botMatch) {
    // A bot match beats a campaign mode, and either beats a gun, so a gun offer appears only when
    // no mode is due.
    if (botMatch != CompletePopup::None) return botMatch;
    if (leadsTo != CompletePopup::None) return leadsTo;
    return gunOffered ? CompletePopup::Weapon : CompletePopup::None;
}
