/*
 * Brings the ad SDK up once for the whole game and schedules the first load of each switched-on ad
 * kind. Start runs a coroutine that waits, then goes through CheckInitialization and
 * InitializeAds; the SDK's answer hops to the main thread into OnInitialized, which schedules
 * LoadInitialAds. Everything hangs on `initilizeStatus`, which keeps a second attempt from
 * starting while one is under way and lets a failed one be repeated. The kinds are described by
 * one table, indexed by AdKind, so loading code needs no branch per kind. Delayed work runs as
 * coroutines on the component and therefore ends when it is disabled.
 */
#include "ads/AdMediationManager.h"

#include <array>

#include "ads/AdsManager.h"
#include "foundation/MainThreadQueue.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/ServiceDebugLog.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/services/PartnerServices.h"
#include "platform/time/Time.h"

// Stays false until a manager is enabled; OnEnable copies the component's setting here.
bool AdMediationManager::isSendAnalyticsToCrashReports_Static = false;
Ref<AnalyticsSendQueue> AdMediationManager::analyticsQueue;

namespace {
// Claimed by the first manager to awake. It is a Ref and not an owner to be deleted; the reset
// below empties it so that a new run can claim it again.
Ref<AdMediationManager> _instance;

// The comma expression turns the registration into a value, so it happens during static
// initialisation, before a manager can exist. A new static of this class needs a line in this
// lambda too, or its value leaks into the next run.
const bool resetRegistered =
    (StaticReset::Register("AdMediationManager",
                           [] {
                               _instance = nullptr;
                               AdMediationManager::analyticsQueue = nullptr;
                               AdMediationManager::isSendAnalyticsToCrashReports_Static = false;
                           }),
     true);

// The logger is built on first use, which keeps it independent of the order in which statics of
// different files are initialised.
const Logger& Logs() {
    static const Logger logger("Ads Log", "31");
    return logger;
}

// Only the start-up routine may start the SDK in the first 10 s of a run; a load or a trigger that
// asks earlier waits for it.
constexpr double kEarliestLateStart = 10.0;
// The SDK's main-thread step and the first loads after initialisation.
constexpr float kInitialLoadsDelay = 0.5f;
constexpr float kFirstLoadDelay = 0.1f, kLoadSpacing = 2.0f;
constexpr int kInitialLoadRetries = 10;
}  // namespace

using Manager = AdMediationManager;

// Rows hold pointers to members, not values, so one shared table serves whichever manager applies
// it and sees identifier lists or floors changed later. Both small banner kinds share the switch
// "isSmallBannerLoad", and all six banner kinds share the floor `NoSmallBannerBelow`.
const std::vector<Manager::KindInfo>& Manager::Kinds() {
    using M = Manager;
    // Row order is a contract: Info uses the enum value as index, so AdKind::Rewarded (10) must be
    // the eleventh row. Insert a new kind at the same place in both.
    static const std::vector<KindInfo> kinds = {
        {AdKind::SmallBanner, "SmallBannerType", &M::smallBannerID, &M::isSmallBannerIdAvailable,
         "smallBannerAdIDRemoteValue", "isSmallBannerLoad", &M::NoSmallBannerBelow, AdFormat::Banner,
         BannerSize::Standard, EventName::Ad_SmallBanner},
        {AdKind::SmallBannerGamePlay, "SmallBannerGamePlayType", &M::smallBannerGamePlayID,
         &M::isSmallBannerGamePlayIdAvailable, "smallBannerGamePlayAdIDRemoteValue", "isSmallBannerLoad",
         &M::NoSmallBannerBelow, AdFormat::Banner, BannerSize::Standard, EventName::Ad_SmallBannerGamePlay},
        {AdKind::LargeBanner, "LargeBannerType", &M::largeBannerID, &M::isLargeBannerIdAvailable,
         "largeBannerAdIDRemoteValue", "isLargeBannerLoad", &M::NoSmallBannerBelow, AdFormat::Banner,
         BannerSize::MediumRectangle, EventName::Ad_LargeBanner},
        {AdKind::AdaptiveBanner, "AdaptiveBannerType", &M::adaptiveBannerID, &M::isAdaptiveBannerIdAvailable,
         "adaptiveBannerAdIDRemoteValue", "isAdaptiveBannerLoad", &M::NoSmallBannerBelow, AdFormat::Banner,
         BannerSize::Adaptive, EventName::Ad_AdaptiveBanner},
        {AdKind::SmartBanner, "SmartBannerType", &M::smartBannerID, &M::isSmartBannerIdAvailable,
         "smartBannerAdIDRemoteValue", "isSmartBannerLoad", &M::NoSmallBannerBelow, AdFormat::Banner,
         BannerSize::Smart, EventName::Ad_SmartBanner},
        {AdKind::CustomBanner, "CustomBannerType", &M::customBannerID, &M::isCustomBannerIdAvailable,
         "customBannerAdIDRemoteValue", "isCustomBannerLoad", &M::NoSmallBannerBelow, AdFormat::Banner,
         BannerSize::Standard, EventName::Ad_CustomBanner},
        {AdKind::NativeOverlay, "NativeOverlay", &M::nativeID, &M::isNativeIdAvailable,
         "nativeOverlayAdIDRemoteValue", "isNativeOverlayLoad", &M::NoNativeBelow, AdFormat::Native,
         BannerSize::Standard, EventName::Ad_NativeOverlay},
        {AdKind::NativeOverlayFullScreen, "NativeOverlayFullScreen", &M::nativeFullScreenID,
         &M::isNativeFullScreenIdAvailable, "nativeOverlayFullScreenAdIDRemoteValue",
         "isNativeOverlayFullScreenLoad", &M::NoNativeBelow, AdFormat::Native, BannerSize::Standard,
         EventName::Ad_NativeOverlayFullScreen},
        {AdKind::Interstitial, "Interstitial", &M::interstitialID, &M::isInterstitialIdAvailable,
         "interstitialAdIDRemoteValue", "isInterstitialLoad", &M::NoAnyInterstitialBelow,
         AdFormat::Interstitial, BannerSize::Standard, EventName::Ad_Interstitial},
        {AdKind::InterstitialStatic, "InterstitialStatic", &M::interstitialStaticID,
         &M::isInterstitialStaticIdAvailable, "interstitialStaticAdIDRemoteValue", "isInterstitialStaticLoad",
         &M::NoAnyInterstitialBelow, AdFormat::Interstitial, BannerSize::Standard,
         EventName::Ad_InterstitialStatic},
        {AdKind::Rewarded, "Rewarded", &M::rewardedID, &M::isRewardedVideoIdAvailable,
         "rewardedAdIDRemoteValue", "isRewardedLoad", &M::NoAnyRewardedBelow, AdFormat::Rewarded,
         BannerSize::Standard, EventName::Ad_RewardedVideo},
        {AdKind::RewardedInterstitial, "RewardedInterstitial", &M::rewardedInterstitialID,
         &M::isRewardedInterstitialIdAvailable, "rewardedInterstitialAdIDRemoteValue",
         "isRewardedInterstitialLoad", &M::NoAnyRewardedBelow, AdFormat::RewardedInterstitial,
         BannerSize::Standard, EventName::Ad_RewardedInterstitial},
        {AdKind::AppOpen, "AppOpen", &M::appOpenID, &M::isAppOpenIdAvailable, "appOpenAdIDRemoteValue",
         "isAppOpenLoad", &M::NoAppOpenBelow, AdFormat::AppOpen, BannerSize::Standard, EventName::Ad_AppOpen},
    };
    return kinds;
}

const Manager::KindInfo& Manager::Info(AdKind kind) {
    // There is no range check; an AdKind without a row would read past the end of the table. The
    // returned reference stays valid because the table is static and constant.
    return Kinds()[static_cast<std::size_t>(kind)];
}

Manager* Manager::Instance() {
    (void)resetRegistered;
    return FindSurvivingInstance(_instance);
}

void Manager::Awake() {
    // The queue is shared through a static, so a later manager finds it set and adds none. A
    // component already placed on the object is preferred over a new one.
    if (!analyticsQueue) {
        analyticsQueue = GetComponent<AnalyticsSendQueue>();
        if (!analyticsQueue) analyticsQueue = &gameObject().AddComponent<AnalyticsSendQueue>();
    }
    // A later manager leaves the first one in place and does not make its own object persistent
    // here.
    if (!_instance) {
        _instance = this;
        Object::DontDestroyOnLoad(gameObject());
    }
}

void Manager::OnEnable() {
    try {
        // Values are registered before the subscription, so a fetch that reports success finds
        // them already known.
        AddRemoteValueToRemoteConfig();
        fetchHandler.Subscribe(*this, &AdMediationManager::RemoteConfigSuccessTrigger);
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "OnEnable");
    }
    // Outside the try, so the copy is refreshed even when the registration above throws.
    isSendAnalyticsToCrashReports_Static = isSendAnalyticsToCrashReports;
}

void Manager::Start() {
    StartCoroutine("StartingFunctionality", StartingFunctionality());
}

void Manager::OnDisable() {
    // This also cancels waiting ActionsPerformWithDelay work, such as first loads whose turn has
    // not come.
    StopAllCoroutines();
    fetchHandler.Unsubscribe();
}

Routine Manager::StartingFunctionality() {
    co_await NextFrame();
    co_await NextFrame();
    if (isAutoInitilize) {
        // The clamp is written back to the field: the default 0.1 becomes 1.0. Either way the
        // start-up routine waits at least one real second.
        if (isStartingInitilizeDelay && startingDelay < 1.0f) startingDelay = 1.0f;
        co_await WaitForSecondsRealtime(isStartingInitilizeDelay ? startingDelay : 1.0f);
        // The result is of no use here, as the loads follow from OnInitialized; `true` exempts
        // this call from the 10-second rule.
        CheckInitialization(true, nullptr);
    }
    // Reached whether or not the automatic start is on, and skipped when remote configuration has
    // no such key.
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance();
        remote && remote->HasRemoteConfigValue("Anr_Supervisor"))
        CheckANRSupervisor();
}

bool Manager::IsInternetConnection() {
    return Application::internetReachability != NetworkReachability::NotReachable;
}

// The answer describes the status on entry: even the call that starts the SDK returns false, so
// callers must ask again or pass an action. That action is kept only if this call starts the SDK;
// when the status is already Initilized or Initilizing it is not run.
bool Manager::CheckInitialization(bool isCallingFromStartFunc, std::function<void()> actionAfterInitilize) {
    switch (initilizeStatus) {
        case InitilizeStatus::Initilized:
            return true;
        case InitilizeStatus::Initilizing:
            return false;
        case InitilizeStatus::None:
        // A failed attempt is treated like none at all, so the next caller may try again.
        case InitilizeStatus::Failed:
            break;
    }
    // Connection is tested first, so the memory test and its optional analytics event are skipped
    // offline.
    if (IsInternetConnection() && !IsLowMemory(NoInitilizationBelow))
        InitializeAds(isCallingFromStartFunc, std::move(actionAfterInitilize));
    return false;
}

void Manager::InitializeAds(bool isCallingFromStartFunc, std::function<void()> actionAfterInitilize) {
    // Returns before the status changes, so a refused call leaves the way open. A trigger at 4 s
    // is turned away with the status untouched; one at exactly 10 s passes.
    if (!isCallingFromStartFunc && Time::realtimeSinceStartupAsDouble < kEarliestLateStart) return;
    try {
        // Set before the SDK is called, so any further CheckInitialization stops at Initilizing
        // instead of starting a second attempt.
        initilizeStatus = InitilizeStatus::Initilizing;
        SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestSend);
        ShowDebugLog("Ads SDK Initilizing...");
        AdService& sdk = PartnerServices::Ads();
        // Just the surviving manager installs the handler, and does so before Initialize so that
        // early events have somewhere to go.
        if (_instance.get() == this) {
            // Every ad event of the SDK reaches the manager on the main thread, if it still lives.
            Ref<AdMediationManager> self(this);
            sdk.SetEventHandler([self](const AdEvent& event) {
                // The event is captured by value, since the queued step runs after the SDK's
                // callback has returned.
                MainThreadQueue::Enqueue([self, event] {
                    if (AdMediationManager* manager = self.get()) manager->OnAdEvent(event);
                });
            });
        }
        Ref<AdMediationManager> self(this);
        sdk.Initialize(appId, [self, after = std::move(actionAfterInitilize)](
                                  const std::optional<AdInitStatus>& status) {
            // An empty optional is the SDK's way of reporting failure here.
            const bool success = status.has_value();
            // Copied out now because `status` is a reference the queued lambda could outlive.
            std::map<std::string, bool> adapters = success ? status->adapters : std::map<std::string, bool>{};
            MainThreadQueue::Enqueue([self, success, adapters, after] {
                AdMediationManager* manager = self.get();
                // If the manager is gone by then, the outcome and the caller's action are dropped
                // together.
                if (!manager) return;
                for (const auto& [name, ready] : adapters)
                    manager->ShowDebugLog("Adapter: " + name + (ready ? " initialized." : " not ready."));
                manager->OnInitialized(success, after);
            });
        });
    } catch (const std::exception& e) {
        // The status stays initialising: no gate starts a second attempt on a broken SDK.
        SendExceptionToCrashReports(e, "", "InitializeAds");
    }
}

void Manager::OnInitialized(bool success, std::function<void()> after) {
    if (!success) {
        // Failed reopens the gate in CheckInitialization; `after` is not run on this path.
        initilizeStatus = InitilizeStatus::Failed;
        SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestFail);
        return;
    }
    SendAnalytics(EventName::Ad_Initilization, ParameterKey::myParameter, ParameterValue::AdRequestSuccess);
    // Set before the delay below, so other callers already get true during that half second.
    initilizeStatus = InitilizeStatus::Initilized;
    ShowDebugLog("Ads SDK Initilized.");
    ActionsPerformWithDelay(
        [this, after] {
            // This only schedules loads, the earliest 0.1 s later, so `after` runs before any of
            // them begins. A throw here would skip `after` and be reported by the coroutine.
            LoadInitialAds();
            if (after) after();
        },
        kInitialLoadsDelay);
}

void Manager::LoadInitialAds() {
    // The default is stored in the field and so is visible afterwards. It leaves out
    // RewardedInterstitial and CustomBanner, which load here only when the list names them.
    if (adLoadPriority.empty())
        adLoadPriority = {AdLoadPriority::AppOpen,      AdLoadPriority::SmallBanner,
                          AdLoadPriority::Native,       AdLoadPriority::NativeFullScreen,
                          AdLoadPriority::Interstitial, AdLoadPriority::InterstitialStatic,
                          AdLoadPriority::LargeBanner,  AdLoadPriority::AdaptiveBanner,
                          AdLoadPriority::SmartBanner,  AdLoadPriority::Rewarded};
    struct Entry {
        AdLoadPriority priority;
        AdKind kind;
    };
    // Maps each priority to its kind; the order of these rows has no effect, since the outer loop
    // follows `adLoadPriority`. SmallBannerGamePlay has no priority value and so gets no first
    // load here.
    static constexpr std::array kEntries = {
        Entry{AdLoadPriority::SmallBanner, AdKind::SmallBanner},
        Entry{AdLoadPriority::LargeBanner, AdKind::LargeBanner},
        Entry{AdLoadPriority::Interstitial, AdKind::Interstitial},
        Entry{AdLoadPriority::Rewarded, AdKind::Rewarded},
        Entry{AdLoadPriority::RewardedInterstitial, AdKind::RewardedInterstitial},
        Entry{AdLoadPriority::Native, AdKind::NativeOverlay},
        Entry{AdLoadPriority::AdaptiveBanner, AdKind::AdaptiveBanner},
        Entry{AdLoadPriority::SmartBanner, AdKind::SmartBanner},
        Entry{AdLoadPriority::AppOpen, AdKind::AppOpen},
        Entry{AdLoadPriority::InterstitialStatic, AdKind::InterstitialStatic},
        Entry{AdLoadPriority::CustomBanner, AdKind::CustomBanner},
        Entry{AdLoadPriority::NativeFullScreen, AdKind::NativeOverlayFullScreen},
    };
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // Counted from this moment for every load, not from the end of the previous one. With AppOpen
    // on, SmallBanner off and Native on, AppOpen loads at 0.1 s and Native at 2.1 s.
    float delay = kFirstLoadDelay;
    for (AdLoadPriority priority : adLoadPriority) {
        for (const Entry& entry : kEntries) {
            if (entry.priority != priority) continue;
            const KindInfo& info = Info(entry.kind);
            // An entry whose switch is absent or off is skipped, and the next one takes its slot.
            bool allowed = false;
            // Without a remote configuration manager every entry is skipped, so nothing is loaded.
            if (!remote || !remote->HasRemoteConfigValue(info.loadSwitch)) continue;
            remote->GetRemoteConfig(info.loadSwitch, RemoteConfig_Type::Boolean, allowed);
            if (!allowed) continue;
            const AdKind kind = entry.kind;
            // The kind is captured by value because the loop variables are gone when the action
            // runs.
            ActionsPerformWithDelay([this, kind] { LoadKind(kind, Info(kind).prefix, "", nullptr); }, delay);
            delay += kLoadSpacing;
        }
    }
}

// Asks once a second, at most ten times. A try may itself start the SDK, under the 10-second rule
// because it passes false, and a later try then finds it ready.
Routine Manager::LoadInitialAdIenum() {
    for (int attempt = 0; attempt < kInitialLoadRetries; ++attempt) {
        co_await WaitForSeconds(1.0f);
        if (CheckInitialization(false, nullptr)) {
            LoadInitialAds();
            co_return;
        }
    }
}

bool Manager::IsLowMemory(int threshold) {
    if (!isMemoryThreshold) return false;
    // Any negative threshold selects the general floor `memoryThreshHold`.
    const int floor = threshold < 0 ? memoryThreshHold : threshold;
    // The floor itself counts as low: with a floor of 200, 200 MB free is refused and 201 MB
    // passes.
    const bool low = Device::freeMemory <= floor;
    if (isLowMemoryAnalytics)
        SendAnalytics("MemoryInfo", "Available",
                      std::to_string(Device::freeMemory) + " MB, floor " + std::to_string(floor) + " MB");
    return low;
}

void Manager::ActionsPerformWithDelay(std::function<void()> action, float delay) {
    StartCoroutine(ActionPerformIenumerator(std::move(action), delay));
}

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller returns during the wait.
Routine Manager::ActionPerformIenumerator(std::function<void()> action, float delay) {
    co_await WaitForSecondsRealtime(delay);
    // Catches here so that one failing action is reported instead of escaping the coroutine into
    // whatever resumes it.
    try {
        if (action) action();
    } catch (const std::exception& e) {
        SendExceptionToCrashReports(e, "", "ActionPerformIenumerator");
    }
}

void Manager::ShowDebugLog(std::string_view msg, LogType type) const {
    // The `::` is needed because the nested LogType hides the platform's enum of the same name.
    // Errors are subject to `isDebugLog` as well.
    if (isDebugLog) WriteServiceLog(Logs(), type == LogType::Error ? ::LogType::Error : ::LogType::msg, msg);
}

void Manager::EnableDebugLog() {
    ShowDebugLog("EnableDebugLog.");
    isDebugLog = true;
}

void Manager::GetReward() {
    // Without a live front end the call does nothing.
    if (AdsManager* front = AdsManager::Instance()) front->GetReward();
}

// Hands out the manager's own list, not a copy: edits through the pointer change what later loads
// use, and it must not outlive the manager.
std::vector<std::string>* Manager::GetAdIDsList(AdvertisementType type) {
    switch (type) {
        case AdvertisementType::Interstitial:
            return &interstitialID;
        case AdvertisementType::InterstitialStatic:
            return &interstitialStaticID;
        case AdvertisementType::Rewarded:
            return &rewardedID;
        case AdvertisementType::RewardedInterstitial:
            return &rewardedInterstitialID;
        case AdvertisementType::AppOpen:
            return &appOpenID;
    }
    // Reached only by a number cast to the enum that matches no case, so callers with unchecked
    // values must test for null. Leaving out a default lets compilers warn about a missing
    // enumerator.
    return nullptr;
}

// Same contract as the overload above. The game-play small banner has its own list here, although
// it shares its load switch with the ordinary one.
std::vector<std::string>* Manager::GetAdIDsList(BannerType type) {
    switch (type) {
        case BannerType::SmallBannerType:
            return &smallBannerID;
        case BannerType::SmallBannerGamePlayType:
            return &smallBannerGamePlayID;
        case BannerType::LargeBannerType:
            return &largeBannerID;
        case BannerType::AdaptiveBannerType:
            return &adaptiveBannerID;
        case BannerType::SmartBannerType:
            return &smartBannerID;
        case BannerType::CustomBannerType:
            return &customBannerID;
    }
    return nullptr;
}
