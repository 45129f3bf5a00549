// The mode switch of the mode and level screen: which mode is shown, the gate that opens or locks it,
// and the mode's level list.
#include <string>

#include "foundation/AudioManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "menu/LevelSelectionNew.h"
#include "menu/LevelSelectionSizeToggle.h"
#include "menu/ModeOpenRule.h"
#include "menu/ModeProgress.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
using Mode = LevelSelectionNew::modeType;

// Screens leave out the objects they don't have, so an empty reference is skipped.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Same as Show for a reference to a component: the object that owns it is switched.
template <class T>
void ShowOf(const Ref<T>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

bool Known(int mode) {
    return ModeProgress::Known(mode);
}

// The mode's current level becomes its next level: the list opens on the level to play.
void CurrentFromNext(int mode) {
    // OnLevelSelect later overwrites this same key when the player picks another playable card.
    const ModeProgress::Keys& keys = ModeProgress::Of(mode);
    PlayerPrefs::SetInt(keys.currentLevel, PlayerPrefs::GetInt(keys.nextLevel));
}
}  // namespace

// Leaves the old mode, enters the new one, then prepares its list. Going from mode 0 to mode 1
// hides entries 0 of the three arrays and shows entries 1; choosing the mode already shown hides
// its entries and shows them again.
void LevelSelectionNew::ModeChanged(int i) {
    try {
        if (AudioManager::instance) AudioManager::instance->ModeChangeSound();
        // Each kind of screen keeps its own key, and OnEnable reads the same one back.
        PlayerPrefs::SetInt(isMulti ? "MultiMode" : "CampMode", i);
        Show(headingsMain, false);
        // modeSelection can come straight from the store, so it is checked before it is used as an
        // array index.
        if (Known(modeSelection)) {
            const auto old = static_cast<std::size_t>(modeSelection);
            Show(Headings[old], false);
            Show(modesHighlight[old], false);
            ShowOf(toggleWindows[old], false);
        }
        // Must follow the hiding above, which still needs the old value.
        modeSelection = i;
        if (Known(i)) {
            const auto shown = static_cast<std::size_t>(i);
            Show(Headings[shown], true);
            Show(modesHighlight[shown], true);
            ShowOf(toggleWindows[shown], true);
        }
        Show(headingsMain, true);
        // Comes after the new mode's window has been switched on, because this call starts the
        // window's opening.
        PrepareList(i);
    } catch (...) {
        // A broken screen reference skips the rest of the switch.
    }
}

// Points the shared fields at one mode: OnLevelSelect reads its unlock prefix and current-level
// key from here, and the level cards compare themselves with currentUnlocked.
void LevelSelectionNew::PrepareList(int mode) {
    if (mode == ASSAULT) {
        // With nextLevel at 9 the row is (9 - 1) / 7 = 1. A stored 0 gives -1 / 7, which truncates
        // to row 0.
        currentRow = (PlayerPrefs::GetInt("nextLevel") - 1) / 7;
        currentUnlockedPrefs = "levelUnlocked-";
        // Sets the row without starting any movement; the window slides there once it has been
        // opened.
        if (toggleWindows[ASSAULT]) toggleWindows[ASSAULT]->SetFocusTarget(currentRow);
    }
    // An unknown mode has no keys and no gate. Play is disabled and the ratio hidden, while the
    // remaining fields keep their earlier values.
    if (!Known(mode)) {
        if (playButton) playButton->interactable = false;
        Show(ratioObject, false);
        return;
    }
    // The gate returns no verdict, so the lines below run for a locked mode too and its progress
    // is still shown.
    RunGate(mode);
    const ModeProgress::Keys& keys = ModeProgress::Of(mode);
    currentUnlockedPrefs = std::string(keys.unlockPrefix);
    currentUnlocked = PlayerPrefs::GetInt(keys.nextLevel);
    count = ModeProgress::CompletedCount(mode);
    if (ratioText) ratioText->SetText(std::to_string(count) + "/" + std::to_string(keys.cap));
    // With 5 levels done and a cap of 20 the bar gets 0.25. Without the casts the integer division
    // would give 0 until the last level.
    if (fillImage) fillImage->SetFillAmount(static_cast<float>(count) / static_cast<float>(keys.cap));
    Show(ratioObject, true);
    currentModePrefs = std::string(keys.currentLevel);
    if (const Ref<LevelSelectionSizeToggle>& window = toggleWindows[static_cast<std::size_t>(mode)])
        window->OnClick();
}

// Assault has no lock to test, the two other campaign modes share one gate, and the remaining
// modes go to the bot-match gate. PrepareList has already turned unknown numbers away, so the last
// branch gets modes 2, 3 and 4.
void LevelSelectionNew::RunGate(int mode) {
    if (mode == ASSAULT)
        InitAssaultLevel();
    else if (mode == SNIPER || mode == COVERSTRIKE)
        InitCappedCampaign(mode);
    else
        InitBotMatch(mode);
}

// The two arguments are not symmetric: shown switches the button's object on when true and leaves
// it as it is when false, while interactable is written either way.
void LevelSelectionNew::SetPlay(bool shown, bool interactable) {
    if (!playButton) return;
    if (shown) playButton->gameObject().SetActive(true);
    playButton->interactable = interactable;
}

// The mode panel gives way to the level list (or comes back over it for a locked mode).
void LevelSelectionNew::ShowList(bool shown) {
    Show(ModesTopBar, !shown);
    Show(ModesPanel, !shown);
    Show(ModesDetailsPanel, shown);
}

void LevelSelectionNew::InitAssaultLevel() {
    Show(assaultLock, false);
    Show(ModesLockedBG, false);
    SetPlay(true, true);
    CurrentFromNext(ASSAULT);
    ShowList(true);
}

// One gate serves two modes by picking the lock and the note first; the sniper introduction is the
// one step they don't share.
void LevelSelectionNew::InitCappedCampaign(int mode) {
    const bool sniper = mode == SNIPER;
    const Ref<GameObject>& lock = sniper ? sniperLock : coverStrikeLock;
    const Ref<GameObject>& tryOnce = sniper ? SniperTryOnceText : CSTryOnceText;
    if (ModeOpenRule::Open(mode)) {
        if (sniper) {
            Debug::LogError("Debug : Sniper Level Selection Screen");
            // HideSniperPopUp stores the 1 that keeps the introduction from coming back.
            if (PlayerPrefs::GetInt("HasSeenSniper") != 1) Show(sniperPopUp, true);
        }
        CurrentFromNext(mode);
        Show(lock, false);
        Show(ModesLockedBG, false);
        SetPlay(false, true);
        ShowList(true);
        // Called in the open case with its real answer, so a note left from an earlier try
        // disappears once the mode is open by other means.
        Show(tryOnce, ModeOpenRule::OpenByTryAlone(mode));
        return;
    }
    // A locked mode leaves its current-level key untouched. The player gets the lock and the
    // unlock pop-up over the mode panel, with Play disabled.
    Show(lock, true);
    Show(ModesLockedBG, true);
    SetPlay(false, false);
    Show(unlockModePopup, true);
    ShowList(false);
    Show(tryOnce, false);
}

void LevelSelectionNew::InitBotMatch(int mode) {
    // BR is the fall-through of these three choices, so a new bot-match mode needs its own case in
    // each of them.
    const Ref<GameObject>& lock = mode == MULTIPLAYER  ? multiplayerLock
                                  : mode == FREEFORALL ? FFALock
                                                       : BRLock;
    const Ref<GameObject>& error = mode == MULTIPLAYER  ? multiplayerSpecsError
                                   : mode == FREEFORALL ? FFASpecsError
                                                        : BRSpecsError;
    const Ref<GameObject>& tryOnce = mode == MULTIPLAYER  ? TDMTryOnceText
                                     : mode == FREEFORALL ? FFTryOnceText
                                                          : BRTryOnceText;
    // Tested before the lock, so an unsuitable device shows its error even for an open mode. The
    // early return also skips the unlock pop-up and the store writes.
    if (ModeOpenRule::DeviceError(mode)) {
        Show(error, true);
        SetPlay(false, false);
        Show(lock, false);
        Show(ModesLockedBG, false);
        return;
    }
    if (ModeOpenRule::Open(mode)) {
        // Bot matches take over the weapon number stored under AssaultEquipped; the campaign gates
        // don't touch selectedWeaponIndex.
        PlayerPrefs::SetInt("selectedWeaponIndex", PlayerPrefs::GetInt("AssaultEquipped"));
        CurrentFromNext(mode);
        SetPlay(true, true);
        Show(lock, false);
        Show(ModesLockedBG, false);
        Show(error, false);
        ShowList(true);
        Show(tryOnce, ModeOpenRule::OpenByTryAlone(mode));
        return;
    }
    SetPlay(false, false);
    Show(lock, true);
    Show(ModesLockedBG, true);
    Show(error, false);
    Show(unlockModePopup, true);
    ShowList(false);
    Show(tryOnce, false);
}

// Remote flags can open modes here but not close them: a flag once stored as 1 stays when a later
// remote value is false. The lock images are refreshed last, after the flags are stored.
void LevelSelectionNew::ModeLocksCheck() {
    std::string text;
    // Without a remote manager the text stays empty and no mode is opened by it.
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::ModeUnlocking, RemoteConfig_Type::String, text);
    std::string problem;
    // Parse can refuse the text outright, or accept it and still report a problem; the two cases
    // get different warnings. Empty text is not parsed and gives no warning.
    if (!text.empty() && !ModeUnlocking_Class::Parse(text, ModeUnlocking_Obj, problem))
        Debug::LogWarning("the remote mode unlocking is refused (" + problem + "): no mode opened by it");
    else if (!problem.empty())
        Debug::LogWarning("the remote mode unlocking is partly refused: " + problem);
    // Drops what an earlier call parsed, so old answers are not applied again.
    if (text.empty()) ModeUnlocking_Obj = {};
    // The digit in each flag is the mode's modeType value, for example "Mode5" for COVERSTRIKE =
    // 5. Assault has no entry because its gate tests no lock.
    const std::pair<bool, const char*> opened[] = {{ModeUnlocking_Obj.Sniper, "Mode1"},
                                                   {ModeUnlocking_Obj.TeamDeathMatch, "Mode2"},
                                                   {ModeUnlocking_Obj.FreeForAll, "Mode3"},
                                                   {ModeUnlocking_Obj.BattleRoyale, "Mode4"},
                                                   {ModeUnlocking_Obj.CoverStrike, "Mode5"}};
    // Flags that are already 1 are not written again.
    for (const auto& [open, flag] : opened)
        if (open && PlayerPrefs::GetInt(flag) != 1) PlayerPrefs::SetInt(flag, 1);
    Show(sniperLockImage, ModeOpenRule::LockImageShown(SNIPER));
    Show(tdmLockImage, ModeOpenRule::LockImageShown(MULTIPLAYER));
    Show(ffaLockImage, ModeOpenRule::LockImageShown(FREEFORALL));
    Show(brLockImage, ModeOpenRule::LockImageShown(BR));
    Show(csLockImage, ModeOpenRule::LockImageShown(COVERSTRIKE));
}
