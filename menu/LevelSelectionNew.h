#pragma once
#include <array>
#include <functional>
#include <string>

#include "menu/ModeUnlocking_Class.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Button;
class Image;
class Text;
class LevelSelectionSizeToggle;

/// The mode and level screen of the main menu (one for the campaign modes, one whose object's name
/// holds "Multi" for the bot matches): the mode cards with their progress and locks, the gates that
/// open a mode, the level list of the mode shown and the card the player picks, written into the
/// mode's current-level key that the gameplay scenes read.
class LevelSelectionNew : public Behaviour {
public:
    /// The game modes, by the number the store and the menus use.
    enum modeType { ASSAULT = 0, SNIPER = 1, MULTIPLAYER = 2, FREEFORALL = 3, BR = 4, COVERSTRIKE = 5 };
    static constexpr int kModeCount = 6;
    /// The deselect action of the level card highlighted now.
    using LastLevel = std::function<void()>;

    /// The mode the player chose last (written by mode selection, read by the gameplay scenes).
    static int modeSelection;
    /// The screen last enabled.
    static Ref<LevelSelectionNew> Instance;
    /// Whether the chosen mode is a bot match ("TDM", "FFA", "BR") rather than a campaign mode.
    static bool IsBotMatchMode() {
        return modeSelection == MULTIPLAYER || modeSelection == FREEFORALL || modeSelection == BR;
    }

    // Level half.
    /// Holds the progress bar and text of the shown mode.
    Ref<GameObject> ratioObject;
    /// One heading, highlight and list window per mode value (empty where this screen has none).
    std::array<Ref<GameObject>, kModeCount> Headings, modesHighlight;
    std::array<Ref<LevelSelectionSizeToggle>, kModeCount> toggleWindows;
    Ref<Button> playButton;
    Ref<Image> fillImage;
    Ref<Text> ratioText;
    int currentRow = 0;
    int currentUnlocked = 0;
    std::string currentModePrefs;
    std::string currentUnlockedPrefs;
    int count = 0;
    /// The mode cards' progress texts and bars.
    Ref<Image> assaultfillImage, sniperfillImage, csfillImage, TDMfillImage, FFAfillImage, BRfillImage;
    Ref<Text> assaultratioText, sniperratioText, csratioText, TDMratioText, FFAratioText, BRratioText;
    LastLevel lastLevel;

    // Mode half.
    Ref<GameObject> sniperPopUp, storePanel;
    /// The gates' locks, one per mode.
    Ref<GameObject> assaultLock, sniperLock, coverStrikeLock, FFALock, BRLock, multiplayerLock;
    /// Shown on a device too weak for the bot match.
    Ref<GameObject> FFASpecsError, BRSpecsError, multiplayerSpecsError;
    Ref<GameObject> headingsMain;
    bool isMulti = false;
    /// The unlock pop-up (`ModeUnlock`).
    Ref<GameObject> unlockModePopup;
    Ref<GameObject> DetailsPanel;
    /// "Try once" notes of a mode open only by its try request.
    Ref<GameObject> BRTryOnceText, FFTryOnceText, CSTryOnceText, TDMTryOnceText, SniperTryOnceText;
    /// The mode cards' lock images.
    Ref<GameObject> sniperLockImage, csLockImage, tdmLockImage, ffaLockImage, brLockImage;
    ModeUnlocking_Class ModeUnlocking_Obj;
    Ref<GameObject> ModesTopBar, ModesPanel, ModesDetailsPanel, ModesLockedBG;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    const MessageTable& Messages() const override;

    /// Shows mode i: its heading and list, after its gate.
    void ModeChanged(int i);
    /// Applies the remote rule and refreshes the five mode-card lock images.
    void ModeLocksCheck();
    /// Selects level index i (card number - 1): Play and the current-level key when it is playable.
    void OnLevelSelect(int i);
    /// The sniper introduction's button: the first sniper rifle, given and equipped.
    void HideSniperPopUp();
    void EnableAudioSound();
    void ModeTutorialEvent() {}
    void Initialize() {}

    void _PlayButton();
    void _CloseLevelSelectionButton();
    void _PlusButton();
    void _BackToModeSelection();

    /// Counts each mode's completed levels into its card's text and bar.
    void CountProgress();

private:
    void PrepareList(int mode);
    void RunGate(int mode);
    void InitAssaultLevel();
    void InitCappedCampaign(int mode);
    void InitBotMatch(int mode);
    void ShowList(bool shown);
    void SetPlay(bool shown, bool interactable);
};
