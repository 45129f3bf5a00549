/*
 * Runs the mode and level screen outside its gates: it counts progress for the mode cards, turns a
 * picked card into the level to play, and passes button presses on to the menu, store and ads.
 * Enabling a screen makes it the shared Instance and restores the mode from the key of its own
 * kind. OnLevelSelect relies on the keys PrepareList stored, so a mode must be prepared before a
 * pick can count. The mode and Instance are static, so both kinds of screen write the same ones.
 */
#include "menu/LevelSelectionNew.h"

#include <string>

#include "ads/AdsManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "menu/LevelSelectionSizeToggle.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuHooks.h"
#include "menu/ModeProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticReset.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

int LevelSelectionNew::modeSelection = LevelSelectionNew::ASSAULT;
Ref<LevelSelectionNew> LevelSelectionNew::Instance;

namespace {
// Runs during static initialisation and hands over a function that puts both statics back to their
// starting values. The comma expression makes the constant true whatever Register returns.
[[maybe_unused]] const bool kRegistered = (StaticReset::Register("LevelSelectionNew",
                                                                 [] {
                                                                     LevelSelectionNew::modeSelection =
                                                                         LevelSelectionNew::ASSAULT;
                                                                     LevelSelectionNew::Instance = nullptr;
                                                                 }),
                                           true);

// Seconds after the screen is enabled before its effects source takes the saved volume.
constexpr float kAudioDelay = 0.5f;

AudioManager* Sound() {
    return AudioManager::instance.get();
}

void ShowCount(const Ref<Text>& text, const Ref<Image>& bar, int mode) {
    // Counted once for both outputs, so text and bar agree; a card may lack either one.
    const int done = ModeProgress::CompletedCount(mode);
    if (text) text->SetText(std::to_string(done) + std::string(ModeProgress::RatioSuffix(mode)));
    if (bar) bar->SetFillAmount(static_cast<float>(done) / static_cast<float>(ModeProgress::Of(mode).cap));
}

void ScrollCarouselHome() {
    MainMenuManager* menu = MainMenuManager::Instance.get();
    if (!menu || !menu->ModeScrollRect) return;
    ScrollRect& carousel = *menu->ModeScrollRect;
    // Only the horizontal position returns to the start; the vertical one is passed back
    // unchanged.
    carousel.SetNormalizedPosition({0.0f, carousel.normalizedPosition().y});
}
}  // namespace

// These names must match the strings given to Invoke and CancelInvoke.
const MessageTable& LevelSelectionNew::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(), {MessageEntry::Of("EnableAudioSound", &LevelSelectionNew::EnableAudioSound),
                                MessageEntry::Of("Initialize", &LevelSelectionNew::Initialize)});
    return table;
}

void LevelSelectionNew::OnEnable() {
    Instance = this;
    // Decided by the object's name, case-sensitively, and needed before the next line can pick the
    // key. Renaming the object can therefore change which stored mode is loaded.
    isMulti = gameObject().name.find("Multi") != std::string::npos;
    modeSelection = PlayerPrefs::GetInt(isMulti ? "MultiMode" : "CampMode");
    Invoke("EnableAudioSound", kAudioDelay);
}

void LevelSelectionNew::Start() {
    CountProgress();
    ModeLocksCheck();
}

void LevelSelectionNew::OnDisable() {
    // Stops delayed calls from reaching a screen that has been switched off.
    CancelInvoke("Initialize");
    CancelInvoke("EnableAudioSound");
}

void LevelSelectionNew::OnDestroy() {
    // Another screen may have become Instance since, and destroying this one must not clear that.
    if (Instance.get() == this) Instance = nullptr;
}

void LevelSelectionNew::CountProgress() {
    ShowCount(assaultratioText, assaultfillImage, ASSAULT);
    ShowCount(sniperratioText, sniperfillImage, SNIPER);
    ShowCount(csratioText, csfillImage, COVERSTRIKE);
    ShowCount(TDMratioText, TDMfillImage, MULTIPLAYER);
    ShowCount(FFAratioText, FFAfillImage, FREEFORALL);
    ShowCount(BRratioText, BRfillImage, BR);
}

void LevelSelectionNew::EnableAudioSound() {
    AudioManager* sound = Sound();
    if (sound && sound->otherAudioSource)
        sound->otherAudioSource->SetVolume(SaveManager::Bootstrap().state.soundFxVolume);
}

// Takes a zero-based index. A refused index disables Play and leaves the stored level as it was,
// so an earlier choice survives a click on a locked card.
void LevelSelectionNew::OnLevelSelect(int i) {
    try {
        // Index 7 lies in row 7 / 5 = 1.
        currentRow = i / 5;
        const int mode = modeSelection;
        // A card numbered past the mode's last level (the last page's spare cards) never plays.
        const bool withinMode = !ModeProgress::Known(mode) || i + 1 <= ModeProgress::Of(mode).cap;
        // With the prefix "levelUnlocked-", index 3 needs the key "levelUnlocked-3" to be 1. The
        // order of tests keeps negative indexes and numbers past the cap from reaching the store.
        const bool playable =
            i >= 0 && withinMode && PlayerPrefs::GetInt(currentUnlockedPrefs + std::to_string(i)) == 1;
        if (playButton) playButton->interactable = playable;
        // The store counts levels from 1, so index 3 is saved as 4. The key is empty until a mode
        // has been prepared, and then nothing is written.
        if (playable && !currentModePrefs.empty()) PlayerPrefs::SetInt(currentModePrefs, i + 1);
        // Assault is the one mode whose list slides to the row of the picked card.
        if (mode == ASSAULT && toggleWindows[ASSAULT]) toggleWindows[ASSAULT]->Focus(currentRow);
    } catch (...) {
        // A broken screen reference leaves the choice as it was.
    }
}

void LevelSelectionNew::HideSniperPopUp() {
    PlayerPrefs::SetInt("weapon19", 1);
    // The number must match the weapon key set just above, so that the rifle equipped is one the
    // player owns.
    PlayerPrefs::SetInt("SniperEquipped", 19);
    PlayerPrefs::SetInt("secretPoints", PlayerPrefs::GetInt("secretPoints"));
    if (MenuHooks::updateCurrency) MenuHooks::updateCurrency();
    if (sniperPopUp) sniperPopUp->SetActive(false);
    // InitCappedCampaign checks this value before it shows the introduction.
    PlayerPrefs::SetInt("HasSeenSniper", 1);
}

void LevelSelectionNew::_PlayButton() {
    try {
        if (AudioManager* sound = Sound()) sound->NormalClick();
        // Bot matches have a menu of their own to pass through, so the loading panel is not
        // started here. With no hook set the press does nothing more.
        if (modeSelection == MULTIPLAYER || modeSelection == FREEFORALL || modeSelection == BR) {
            if (MenuHooks::openBotMatchMenu) MenuHooks::openBotMatchMenu();
            return;
        }
        if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->StartLoading();
    } catch (...) {
    }
}

void LevelSelectionNew::_CloseLevelSelectionButton() {
    try {
        if (AudioManager* sound = Sound()) {
            sound->NormalClick();
            sound->PlayMainMenu();
            sound->BackButtonClick();
        }
        if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->OpenMainMenu();
    } catch (...) {
    }
}

void LevelSelectionNew::_BackToModeSelection() {
    try {
        ScrollCarouselHome();
        // Uses the same back counter as the main menu's back button, so presses on either one move
        // the same ad cycle forward.
        if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->ShowBackBtnAd();
    } catch (...) {
    }
}

void LevelSelectionNew::_PlusButton() {
    try {
        if (AudioManager* sound = Sound()) sound->StoreButtonClick();
        if (MenuHooks::openStoreSpTab) MenuHooks::openStoreSpTab();
        AdsManager* ads = AdsManager::Instance();
        // Has a rewarded ad on its way by the time the player looks at the store, and asks for
        // none when one is ready.
        if (ads && !ads->IsRewardedLoaded()) ads->LoadRewardedAd();
    } catch (...) {
    }
}
