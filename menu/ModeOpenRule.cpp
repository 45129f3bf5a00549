/*
 * Decides which modes are open by combining the main menu's try requests, the stored progress and
 * flags, and the device tier. Nothing is cached, so each answer follows the state at the time of
 * the call. `Open` is the gate itself, while `LockImageShown` answers for the picture on the card,
 * and the two can differ for a bot match on tier 0.
 */
#include "menu/ModeOpenRule.h"

#include "foundation/AutoQualityChooser.h"
#include "foundation/StoreKeys.h"
#include "menu/LevelSelectionNew.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuKeys.h"
#include "platform/store/PlayerPrefs.h"

namespace {
using Mode = LevelSelectionNew::modeType;

bool Reads1(const char* key) {
    return PlayerPrefs::GetInt(key) == 1;
}

bool LowTier() {
    return AutoQualityChooser::finalResult == 0;
}

// The other conditions of the row: everything but the try request.
bool OtherConditions(int mode) {
    return ModeOpenRule::ProgressOpens(mode) || ModeOpenRule::LevelOpens(mode) || ModeOpenRule::FlagSet(mode);
}
}  // namespace

bool ModeOpenRule::IsBotMatch(int mode) {
    return mode == Mode::MULTIPLAYER || mode == Mode::FREEFORALL || mode == Mode::BR;
}

bool ModeOpenRule::TryRequested(int mode) {
    switch (mode) {
        case Mode::SNIPER:
            return MainMenuManager::sniperModeButtonPressed == 1;
        case Mode::COVERSTRIKE:
            return MainMenuManager::coverStrikeModeButtonPressed == 1;
        case Mode::MULTIPLAYER:
            return MainMenuManager::TDMModeButtonPressed == 1;
        case Mode::FREEFORALL:
            return MainMenuManager::freeForAllModeButtonPressed == 1;
        case Mode::BR:
            return MainMenuManager::BRModeButtonPressed == 1;
        default:
            return false;
    }
}

bool ModeOpenRule::FlagSet(int mode) {
    // Assault and values outside the mode range have no flag, so the store is not read for them.
    if (mode < Mode::SNIPER || mode > Mode::COVERSTRIKE) return false;
    return PlayerPrefs::GetInt(StoreKeys::Indexed(MenuKeys::Mode, mode)) == 1;
}

bool ModeOpenRule::ProgressOpens(int mode) {
    if (mode == Mode::SNIPER) return Reads1("levelUnlocked-5") || Reads1("sniperLevelUnlocked-1");
    if (mode == Mode::COVERSTRIKE)
        return Reads1("sniperLevelUnlocked-6") || Reads1("CoverStrikeLevelUnlocked-1");
    return false;
}

bool ModeOpenRule::LevelOpens(int mode) {
    // The comparisons are strict: at profile level 3 TDM stays closed, at 4 it opens.
    const int level = PlayerPrefs::GetInt(MenuKeys::LastLevel);
    if (mode == Mode::MULTIPLAYER) return level > 3;
    if (mode == Mode::FREEFORALL) return level > 5;
    if (mode == Mode::BR) return level > 8;
    return false;
}

bool ModeOpenRule::Open(int mode) {
    if (mode == Mode::ASSAULT) return true;
    // Comes before the conditions, so on tier 0 not even a bought flag or a try request opens a
    // bot match.
    if (DeviceError(mode)) return false;
    return TryRequested(mode) || OtherConditions(mode);
}

bool ModeOpenRule::DeviceError(int mode) {
    return IsBotMatch(mode) && LowTier();
}

bool ModeOpenRule::LockImageShown(int mode) {
    if (mode == Mode::ASSAULT) return false;
    // Not simply `!Open(mode)`: a try request alone hides the image, whatever the tier. With TDM
    // requested on tier 0 the image is off, yet `Open` is false and the gate gives the device
    // error. With only the profile level reached on tier 0, the image stays on.
    if (IsBotMatch(mode)) return !(TryRequested(mode) || ((LevelOpens(mode) || FlagSet(mode)) && !LowTier()));
    return !Open(mode);
}

bool ModeOpenRule::OpenByTryAlone(int mode) {
    // `Open` is asked too because a try request can be set on tier 0, where the bot match stays
    // closed. Sniper requested with no progress and no flag gives true; once its flag is set,
    // false.
    return Open(mode) && TryRequested(mode) && !OtherConditions(mode);
}
