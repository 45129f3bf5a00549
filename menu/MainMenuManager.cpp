/*
 * Runs the main menu: it keeps a single instance, switches between panels, counts menu visits and
 * times the ads around Play and back. Start opens the panel that the previous scene asked for
 * through flags in the save record. Panel changes go through EnablePanel, which hides its known
 * panels first, except for the loading and currency panels, which open on top. The statics outlive
 * the scene, so a registered reset puts them back to their starting values.
 */
#include "menu/MainMenuManager.h"

#include <set>
#include <string>

#include "ads/AdsManager.h"
#include "foundation/AudioManager.h"
#include "foundation/GameManagerStatic.h"
#include "foundation/SaveManager.h"
#include "menu/OnBoard_FirstSession.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/input/Cursor.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/ScrollRect.h"

Ref<MainMenuManager> MainMenuManager::Instance;
int MainMenuManager::sniperModeButtonPressed = 0;
int MainMenuManager::coverStrikeModeButtonPressed = 0;
int MainMenuManager::TDMModeButtonPressed = 0;
int MainMenuManager::freeForAllModeButtonPressed = 0;
int MainMenuManager::BRModeButtonPressed = 0;
int MainMenuManager::weaponModeButtonPressed = 0;
int MainMenuManager::weaponIndex = 0;
int MainMenuManager::MenuCount = 0;
MainMenuManager::SetLastCard MainMenuManager::LastLevelToggle;

namespace {
// Names already logged by NotYetThere. Being a local static, it exists as soon as anything asks
// for it, whatever the initialisation order.
std::set<std::string, std::less<>>& ButtonsLogged() {
    static std::set<std::string, std::less<>> logged;
    return logged;
}

// A static added to this class needs a line in this function too, or its value carries over a
// reset.
[[maybe_unused]] const bool kRegistered =
    (StaticReset::Register("MainMenuManager",
                           [] {
                               MainMenuManager::Instance = nullptr;
                               MainMenuManager::sniperModeButtonPressed = 0;
                               MainMenuManager::coverStrikeModeButtonPressed = 0;
                               MainMenuManager::TDMModeButtonPressed = 0;
                               MainMenuManager::freeForAllModeButtonPressed = 0;
                               MainMenuManager::BRModeButtonPressed = 0;
                               MainMenuManager::weaponModeButtonPressed = 0;
                               MainMenuManager::weaponIndex = 0;
                               MainMenuManager::MenuCount = 0;
                               MainMenuManager::LastLevelToggle = nullptr;
                               ButtonsLogged().clear();
                           }),
     true);

// Seconds after Play before the interstitial is asked for.
constexpr float kInterstitialLoadDelay = 0.5f;

void Hide(const Ref<GameObject>& panel) {
    if (panel) panel->SetActive(false);
}

void ShowSmallTopBanner() {
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowBanner(AdsManager::BannerType::SmallBannerType, AdsManager::BannerPosition::TopCenter);
}
}  // namespace

const MessageTable& MainMenuManager::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(), {MessageEntry::Of("LoadInterstitialAd", &MainMenuManager::LoadInterstitialAd),
                                MessageEntry::Of("DelayedAdd", &MainMenuManager::DelayedAdd)});
    return table;
}

void MainMenuManager::Awake() {
    // The first menu wins. A second one destroys its object and returns before it can replace
    // Instance.
    if (Instance && Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
}

void MainMenuManager::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the menu that stays.
    if (Instance.get() == this) Instance = nullptr;
}

void MainMenuManager::Start() {
    // Keeps a duplicate, already marked for destruction in Awake, from counting a visit or using
    // up the previous scene's request.
    if (Instance.get() != this) return;
    EnablePanel(mainMenuPanel);
    // The action is static and may still belong to a list window of an earlier scene.
    LastLevelToggle = nullptr;
    // Volume and cursor lock are global, so the menu sets them instead of relying on what the last
    // scene left.
    AudioListener::SetVolume(1.0f);
    Cursor::lockState = CursorLockMode::None;
    // Menu visits are counted once the player has finished a first level of a campaign mode.
    if (PlayerPrefs::GetInt("sniperLevelUnlocked-1") == 1 || PlayerPrefs::GetInt("levelUnlocked-1") == 1 ||
        PlayerPrefs::GetInt("CoverStrikeLevelUnlocked-1") == 1)
        PlayerPrefs::SetInt("MainMenuCount", PlayerPrefs::GetInt("MainMenuCount") + 1);
    // Must follow the counting above, because the routing tests whether MainMenuCount exists.
    RouteFromPreviousScene();
}

void MainMenuManager::OnDisable() {
    CancelInvoke("DelayedAdd");
    CancelInvoke("LoadInterstitialAd");
}

// The previous scene's request in the settings record, first match wins; each flag is cleared in the
// record held in memory (the next save writes it).
void MainMenuManager::RouteFromPreviousScene() {
    SaveState& state = SaveManager::Bootstrap().state;
    // If this flag and nextButtonPressed are both 1, only this one is cleared, and the other is
    // acted on at the next menu start.
    if (state.gamePlayLoadoutButtonPressed == 1) {
        state.gamePlayLoadoutButtonPressed = 0;
        NotYetThere("the store on the equipped gun");
        EnablePanel(mainMenuPanel);
    } else if (state.nextButtonPressed == 1) {
        state.nextButtonPressed = 0;
        // This panel and the modeselection panel that _PlayButton opens are two separate fields.
        EnablePanel(modeSelectionPanel);
    } else if (state.playAgainButtonPressed == 1) {
        state.playAgainButtonPressed = 0;
        NotYetThere("the bot-match menu");
        EnablePanel(mainMenuPanel);
    } else {
        EnablePanel(mainMenuPanel);
        // The key is missing while no first level has been finished and no plain visit has been
        // recorded; this visit then stores 1. On later visits the session count is looked at
        // instead.
        if (!PlayerPrefs::HasKey("MainMenuCount"))
            PlayerPrefs::SetInt("MainMenuCount", 1);
        else if (PlayerPrefs::GetInt("SessionCount") >= 2)
            GameManagerStatic::Instance().isBackFromOfflineMode = false;
    }
}

void MainMenuManager::EnablePanel(const Ref<GameObject>& panel) {
    // Loops over pointers, so the references are not copied. Everything listed is hidden before
    // the wanted panel is shown, which leaves at most one of them on; an empty panel leaves them
    // all off. A new full-screen panel has to be added here.
    for (const Ref<GameObject>* each :
         {&loginPanel, &mainMenuPanel, &settingPanel, &quitPanel, &SocialMediaPanel, &aboutUsPanel,
          &loadingPanel, &modeSelectionPanel, &modeselection})
        Hide(*each);
    if (panel) panel->SetActive(true);
}

void MainMenuManager::GoToMainMenu() {
    EnablePanel(mainMenuPanel);
}

void MainMenuManager::OpenMainMenu() {
    EnablePanel(mainMenuPanel);
}

void MainMenuManager::StartLoading() {
    // Doesn't use EnablePanel, so the panel below stays on while loading.
    if (loadingPanel) loadingPanel->SetActive(true);
}

void MainMenuManager::ShowBackBtnAd() {
    // A three-step cycle kept outside the menu, so it continues across scenes. The first back
    // press requests an ad, the second only counts, and the third shows the ad if it is ready and
    // starts over.
    int& count = GameManagerStatic::Instance().MenusBackCount;
    AdsManager* ads = AdsManager::Instance();
    if (count == 0) {
        count = 1;
        if (ads) ads->LoadInterstitial();
    } else if (count == 1) {
        count = 2;
    } else {
        // Reset even when no ad is ready, so the next press requests one again.
        count = 0;
        if (ads && ads->IsInterstitialLoaded(false)) ads->ShowInterstitial(false, 1.0f, nullptr);
    }
}

void MainMenuManager::EnableNotEnoughCurrencyPanel(bool isGold) {
    // One panel serves both values, so the flag is stored before the panel opens.
    _isGold = isGold;
    if (goldSpPanel) goldSpPanel->SetActive(true);
}

void MainMenuManager::_PlayButton() {
    try {
        if (ModeScrollRect)
            ModeScrollRect->SetNormalizedPosition({0.0f, ModeScrollRect->normalizedPosition().y});
        if (AudioManager::instance) AudioManager::instance->PlayButtonClick();
        MenuCount = 1;
        ShowSmallTopBanner();
        Ref<MainMenuManager> self = this;
        // May run later, when an ad has closed, so it tests whether the menu still exists. Its
        // argument is ignored: the modes open with or without an ad.
        auto showModes = [self](bool) {
            if (self) self->EnablePanel(self->modeselection);
        };
        OnBoard_FirstSession* onboarding = OnBoard_FirstSession::_Instance.get();
        // The onboarding decides about the ad and is given showModes to continue with; new and
        // returning sessions have separate entry points.
        if (onboarding && onboarding->isActiveAndEnabled()) {
            if (onboarding->sessionType == OnBoard_FirstSession::SessionType::FirstSession)
                onboarding->OnboardingNewUserAdsShow(showModes);
            else
                onboarding->OnboardingResessionAdsShow(showModes);
        } else {
            // Without the onboarding's panels there is nothing to count toward an ad.
            showModes(false);
        }
        // Requested by name, so OnDisable can cancel it if the menu is switched off within the
        // half second.
        Invoke("LoadInterstitialAd", kInterstitialLoadDelay);
    } catch (...) {
        // A broken screen reference leaves the menu where it is.
    }
}

void MainMenuManager::LoadInterstitialAd() {
    // Checked when the delay has run out, so a permission stored in the meantime still counts.
    if (PlayerPrefs::GetInt("AllowSessionAd") != 1) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->LoadInterstitial();
}

void MainMenuManager::_ModeSelectionBack() {
    try {
        if (AudioManager::instance) {
            AudioManager::instance->PlayMainMenuThemeSound();
            AudioManager::instance->BackButtonClick();
        }
        EnablePanel(mainMenuPanel);
        // The main menu is already up at this point, so an ad shown here closes onto it.
        ShowBackBtnAd();
    } catch (...) {
    }
}

void MainMenuManager::_TrySniperModeButton() {
    TDMModeButtonPressed = 1;
}

void MainMenuManager::DelayedAdd() {
    ShowSmallTopBanner();
}

void MainMenuManager::NotYetThere(std::string_view button) {
    // emplace reports false for a name already in the set, so repeated presses log one line per
    // button until the statics are reset.
    if (!ButtonsLogged().emplace(button).second) return;
    Debug::Log("main menu: " + std::string(button) + " comes with a later screen");
}
