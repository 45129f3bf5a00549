/*
 * Drives the start-up scene from device scoring to the main menu. OnEnable rates the device and
 * counts the launch, then Start sets up the display and language and begins LoadMainMenu. That
 * routine loads the settings record, runs the seeding step and picks a path: offline, a delayed
 * LoadMenuScene; online, repeated CheckForAppOpenAd polls that end in the menu directly or by way
 * of the ad's callback. Steps are scheduled and cancelled by name, so the strings must match.
 */
#include "foundation/Preloader.h"

#include "ads/AdsManager.h"
#include "foundation/AutoQualityChooser.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StoreSeeding.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/app/Application.h"
#include "platform/core/StaticReset.h"
#include "platform/device/Device.h"
#include "platform/device/Handheld.h"
#include "platform/device/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"

bool Preloader::fromPreloader = false;

namespace {
// The comma expression registers the reset during static initialisation and yields true as the
// constant's value.
const bool registered = (StaticReset::Register("Preloader", [] { Preloader::fromPreloader = false; }), true);

constexpr float kStoreStepDelay = 1.5f;
constexpr float kOfflineMenuDelay = 3.0f;
constexpr float kBannerDelay = 4.0f;
constexpr float kFirstPollDelay = 12.0f;
constexpr float kPollInterval = 1.0f;
constexpr float kBlackScreenDelay = 0.24f;

// Without a remote config manager the switch reads as off.
bool SplashAppOpenSwitch() {
    bool on = false;
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance())
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::SplashAppOpen, RemoteConfig_Type::Boolean, on);
    return on;
}

// Also false when there is no manager, which makes CheckForAppOpenAd wait until its last poll.
bool RemoteValuesFetched() {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    return remote && remote->_isRemoteValueFetched;
}
}  // namespace

// Names passed to Invoke and InvokeRepeating must match an entry here. The two coroutines have
// none, because StartCoroutine is handed the routine itself.
const MessageTable& Preloader::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {
                                        MessageEntry::Of("ShowSmallBanner", &Preloader::ShowSmallBanner),
                                        MessageEntry::Of("CheckForAppOpenAd", &Preloader::CheckForAppOpenAd),
                                        MessageEntry::Of("LoadMenuScene", &Preloader::LoadMenuScene),
                                        MessageEntry::Of("BlackScreenEnable", &Preloader::BlackScreenEnable),
                                    });
    return table;
}

void Preloader::OnEnable() {
    (void)registered;
    AutoQualityChooser::ChooseTier(deviceScore);
    StoreSeeding::CountLaunch();
}

void Preloader::Start() {
    if (Device::systemMemorySize <= kOrientationLockMemoryMB)
        Screen::orientation = ScreenOrientation::LandscapeLeft;
    if (identifierText) identifierText->SetText("V " + Application::version());
    // A store with no language key starts in language 0.
    LocalizationManager::SetLanguageVal(PlayerPrefs::GetInt(LocalizationManager::kStoreKey, 0));
    Handheld::SetActivityIndicatorStyle(ActivityIndicatorStyle::InversedLarge);
    Handheld::StartActivityIndicator();
    StartCoroutine("LoadMainMenu", LoadMainMenu());
}

void Preloader::OnDisable() {
    if (BlackScreen) BlackScreen->SetActive(false);
    StopCoroutine("LoadMainMenu");
    // Stopping this during its 0.24 s wait keeps it from raising the black screen again after it
    // was hidden above.
    StopCoroutine("BlackScreenAfterShow");
    CancelInvoke("LoadMenuScene");
}

Routine Preloader::LoadMainMenu() {
    co_await WaitForSeconds(kStoreStepDelay);
    // Comes before the seeding step, which is handed this manager's record.
    SaveManager& saves = SaveManager::Bootstrap();
    ScreenSize screen{Screen::width, Screen::height};
    LaunchBranch branch = StoreSeeding::Run(saves.state, screen, Application::version());
    Handheld::StopActivityIndicator();
    if (branch == LaunchBranch::LaterLaunch) {
        fromPreloader = true;
        saves.Session = 1;
        if (LoadingAdObject) LoadingAdObject->SetActive(true);
    }
    // Online, the banner is due after 4 s and the polls after 12 s, 13 s and so on, so the
    // twentieth and last falls about 31 s from here. Offline, the menu follows after 3 s.
    if (AdsManager::Instance()->IsInternetConnection()) {
        Invoke("ShowSmallBanner", kBannerDelay);
        InvokeRepeating("CheckForAppOpenAd", kFirstPollDelay, kPollInterval);
    } else {
        Invoke("LoadMenuScene", kOfflineMenuDelay);
    }
}

void Preloader::ShowSmallBanner() {
    AdsManager::Instance()->ShowBanner(AdsManager::BannerType::SmallBannerType,
                                       AdsManager::BannerPosition::TopCenter);
}

// Each poll adds 1 to elapsedTime and ends in one of three ways. It waits while the remote values
// are missing, or while the switch is on but no ad is loaded. It shows the ad when the switch is
// on and one is loaded. It opens the menu when the switch is off or the twentieth poll is reached,
// even if an ad is ready by then.
void Preloader::CheckForAppOpenAd() {
    elapsedTime += 1.0f;
    // A switch that arrives after the last poll changes nothing: the menu is already on its way.
    bool lastPoll = elapsedTime >= kLastPoll;
    if (!RemoteValuesFetched()) {
        if (lastPoll) {
            CancelInvoke("CheckForAppOpenAd");
            LoadMenuScene();
        }
        return;
    }
    if (SplashAppOpenSwitch() && !lastPoll) {
        if (AdsManager::Instance()->IsAppOpenAdLoaded()) StopPollsAndShowAd();
        return;
    }
    CancelInvoke("CheckForAppOpenAd");
    LoadMenuScene();
}

// The polls stop first, so none can load the menu under the ad or ask for a second one. The
// black-screen routine starts before the show call so that its delay is already running as the ad
// opens.
void Preloader::StopPollsAndShowAd() {
    CancelInvoke("CheckForAppOpenAd");
    StartCoroutine("BlackScreenAfterShow", BlackScreenAfterShow());
    Ref<Preloader> self = this;
    // The callback ignores its bool, so either result leads to the menu.
    AdsManager::Instance()->ShowAppOpenAd([self](bool) {
        // The scene may already be gone when a late ad closes.
        if (self) self->LoadMenuScene();
    });
}

Routine Preloader::BlackScreenAfterShow() {
    // Real time: the opening ad holds the game clock, and the black screen must be up beneath it by then,
    // so the preloader never shows between the ad and the menu.
    co_await WaitForSecondsRealtime(kBlackScreenDelay);
    BlackScreenEnable();
}

void Preloader::LoadMenuScene() {
    SceneManager::LoadScene("MainMenu");
    Resources::UnloadUnusedAssets();
}

void Preloader::BlackScreenEnable() {
    if (BlackScreen) BlackScreen->SetActive(true);
}
