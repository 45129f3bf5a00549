#pragma once
#include <functional>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ScrollRect;

/// The controller of the "MainMenu" scene: it opens the screen the previous scene asked for, switches
/// the menu's panels, counts back navigations (every third shows an interstitial), and leads Play
/// through the onboarding's interstitial rule to the mode carousel.
class MainMenuManager : public Behaviour {
public:
    /// A parameterless action a screen leaves for the menu (the close action of a level window).
    using SetLastCard = std::function<void()>;

    /// The menu that woke first in this scene; a newer duplicate destroys its own object.
    static Ref<MainMenuManager> Instance;
    /// Try requests, 1 = the player asked to try that mode once. The campaign clears Sniper's and
    /// Riziz Irazod's when a level of the mode starts, the bot-match start the others.
    static int sniperModeButtonPressed;
    static int coverStrikeModeButtonPressed;
    static int TDMModeButtonPressed;
    static int freeForAllModeButtonPressed;
    static int BRModeButtonPressed;
    /// A gun to try, at card position `weaponIndex` of the store's list.
    static int weaponModeButtonPressed;
    static int weaponIndex;
    /// 0 until Play was pressed in this run, then 1.
    static int MenuCount;
    /// The close action of the level window opened last (cleared when the scene starts).
    static SetLastCard LastLevelToggle;

    /// The panels `EnablePanel` switches between.
    Ref<GameObject> loginPanel, mainMenuPanel, settingPanel, quitPanel, storePanel, aboutUsPanel,
        loadingPanel, SocialMediaPanel, goldSpPanel;
    /// The mode screen: the panel the return routing and the mode-ad reward look at, and the carousel
    /// Play opens (one object in this menu).
    Ref<GameObject> modeSelectionPanel, modeselection;
    /// The mode carousel's scroll view.
    Ref<ScrollRect> ModeScrollRect;
    /// Show the rewarded top-up offer when the store opens next.
    bool isGoldRewardedADPopup = false;
    bool isSPRewardedADPopup = false;
    /// The currency the not-enough panel speaks of.
    bool _isGold = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    const MessageTable& Messages() const override;

    /// Hides every menu panel, then shows `panel`.
    void EnablePanel(const Ref<GameObject>& panel);
    void GoToMainMenu();
    void OpenMainMenu();
    /// Switches the loading panel on; its loading routine loads "Game".
    void StartLoading();
    /// The back-navigation count: the first of each three requests an interstitial load, the third shows
    /// it when one is loaded.
    void ShowBackBtnAd();
    /// The not-enough-currency panel, for gold or for secret points.
    void EnableNotEnoughCurrencyPanel(bool isGold);

    /// Play: the carousel at its left end, the small top banner, the onboarding's interstitial rule, then
    /// the mode carousel; an interstitial is loaded 0.5 s later.
    void _PlayButton();
    void _ModeSelectionBack();
    void _TrySniperModeButton();
    void LoadInterstitialAd();
    void DelayedAdd();
    /// A main-panel button whose screen is not in this menu yet: logged once per name.
    static void NotYetThere(std::string_view button);

private:
    void RouteFromPreviousScene();
};
