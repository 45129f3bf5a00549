#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AnalyticsSendQueue.h"
#include "foundation/services/FetchSubscription.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"

/// The one component through which the game drives the ad SDK: initialisation, the unit identifiers of
/// each ad kind (authored, then from remote configuration), the gates every load and show passes, the
/// registries of loaded units, the full-screen show roads, and the reports of what the ads do and earn
/// (analytics, attribution, marketing, crash reports). The SDK calls back from its own threads; every
/// callback is moved onto the main thread through MainThreadQueue before it touches the game. Lives on an
/// object that survives scene loads, with its AnalyticsSendQueue.
class AdMediationManager : public Behaviour {
public:
    enum class InitilizeStatus { None = 0, Initilizing = 1, Initilized = 2, Failed = 3 };
    enum class BannerType {
        SmallBannerType = 11,
        SmallBannerGamePlayType = 12,
        LargeBannerType = 13,
        AdaptiveBannerType = 14,
        SmartBannerType = 15,
        CustomBannerType = 16
    };
    enum class BannerPosition {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        CenterLeft = 4,
        CenterRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8
    };
    enum class NativeAdName { NativeOverlay = 0, NativeOverlayFullScreen = 1 };
    enum class InterstitialType { interstitial = 0, interstitialStatic = 1 };
    enum class RewardedType { rewardedVideo = 0, rewardedInterstitial = 1 };
    enum class AdvertisementType {
        Interstitial = 1,
        InterstitialStatic = 2,
        Rewarded = 3,
        RewardedInterstitial = 4,
        AppOpen = 5
    };
    enum class AdLoadPriority {
        SmallBanner = 1,
        LargeBanner = 2,
        Interstitial = 3,
        Rewarded = 4,
        RewardedInterstitial = 5,
        Native = 6,
        AdaptiveBanner = 7,
        SmartBanner = 8,
        AppOpen = 9,
        InterstitialStatic = 10,
        CustomBanner = 11,
        NativeFullScreen = 12
    };
    enum class LogType { Message = 0, Error = 1 };
    enum class EventName {
        Ad_Initilization = 0,
        Ad_SmallBanner = 1,
        Ad_SmallBannerGamePlay = 2,
        Ad_LargeBanner = 3,
        Ad_AdaptiveBanner = 4,
        Ad_SmartBanner = 5,
        Ad_Interstitial = 6,
        Ad_InterstitialStatic = 7,
        Ad_InterstitialBackfill = 8,
        Ad_InterstitialBackfill_2 = 9,
        Ad_RewardedVideo = 10,
        Ad_RewardedInterstitial = 11,
        Ad_AppOpen = 12,
        Ad_AppOpen_Backfill = 13,
        Ad_AppOpen_Backfill_2 = 14,
        Ad_CustomBanner = 15,
        Ad_NativeOverlay = 16,
        Ad_NativeOverlayFullScreen = 17
    };
    enum class ParameterKey { myParameter = 0, ECPM = 1 };
    enum class ParameterValue {
        AdRequestSend = 0,
        AdRequestSuccess = 1,
        AdRequestFail = 2,
        AdShow = 3,
        AdComplete = 4
    };

    /// The thirteen ad kinds, each with its identifier list, switches and registry (see Kinds()).
    enum class AdKind {
        SmallBanner,
        SmallBannerGamePlay,
        LargeBanner,
        AdaptiveBanner,
        SmartBanner,
        CustomBanner,
        NativeOverlay,
        NativeOverlayFullScreen,
        Interstitial,
        InterstitialStatic,
        Rewarded,
        RewardedInterstitial,
        AppOpen
    };
    /// What a kind is made of: its key prefix, identifier list and availability flag, its remote keys, its
    /// memory floor, and how the SDK serves it.
    struct KindInfo {
        AdKind kind;
        const char* prefix;
        std::vector<std::string> AdMediationManager::*ids;
        bool AdMediationManager::*available;
        const char* remoteIdKey;
        const char* loadSwitch;
        int AdMediationManager::*floor;
        AdFormat format;
        BannerSize bannerSize;
        EventName event;
    };
    /// One loaded (or loading) unit of a registry.
    struct AdUnit {
        AdKind kind = AdKind::Interstitial;
        std::string key;
        std::string id;
        AdHandle handle = 0;
        bool loaded = false;
        bool showing = false;
        bool showAfterLoad = false;
        AdResponseInfo response;
    };

    // --- Settings (the values of the component in the first scene) ---
    /// The ad SDK's identifier of the app (a setting of the build).
    std::string appId;
    /// Unit identifiers per kind, and whether the kind has identifiers of its own.
    std::vector<std::string> smallBannerID, smallBannerGamePlayID, largeBannerID, adaptiveBannerID,
        smartBannerID, customBannerID, nativeID, nativeFullScreenID, interstitialID, interstitialStaticID,
        rewardedID, rewardedInterstitialID, appOpenID;
    bool isSmallBannerIdAvailable = false, isSmallBannerGamePlayIdAvailable = false,
         isLargeBannerIdAvailable = false, isAdaptiveBannerIdAvailable = false,
         isSmartBannerIdAvailable = false, isCustomBannerIdAvailable = false, isNativeIdAvailable = false,
         isNativeFullScreenIdAvailable = false, isInterstitialIdAvailable = false,
         isInterstitialStaticIdAvailable = false, isRewardedVideoIdAvailable = false,
         isRewardedInterstitialIdAvailable = false, isAppOpenIdAvailable = false;
    /// Start the SDK from the start-up routine, after `startingDelay` (at least 1 s) when asked.
    bool isAutoInitilize = true;
    bool isStartingInitilizeDelay = false;
    float startingDelay = 0.1f;
    /// Order of the first loads; empty: the default order.
    std::vector<AdLoadPriority> adLoadPriority;
    /// Retry failed full-screen loads and replace shown ones (with each kind's reload flag).
    bool isAutoReload = false;
    bool isInterstitialReloadAfterShow = false, isRewardedReloadAfterShow = false,
         isAppOpenReloadAfterShow = false;
    /// Writes the debug log.
    bool isDebugLog = false;
    /// Sends the ad layer's analytics events.
    bool isAdsAnalytics = true;
    /// Copies exception reports into the crash-report log.
    bool isSendAnalyticsToCrashReports = false;
    /// Free-memory floors on, and the floors in MB.
    bool isMemoryThreshold = false;
    int NoInitilizationBelow = 100, NoSmallBannerBelow = 150, NoNativeBelow = 150,
        NoAnyInterstitialBelow = 200, NoInterstitialStaticAbove = 300, NoAnyRewardedBelow = 250,
        NoRewardedInterstitialAbove = 350, NoAppOpenBelow = 200, memoryThreshHold = 500;
    /// Sends the "MemoryInfo" event with each floor test.
    bool isLowMemoryAnalytics = false;
    /// The not-responding watchdog is wanted.
    bool isANRSupervisor = true;
    /// The memory floors may come from remote configuration.
    bool isMemoryThresholdRemoteConfig = true;

    // --- Remote-read tuning ---
    bool isInterstitialStaticBackfillToInterstitial = false;
    bool isRewardedInterstitialBackfillToRewarded = false;
    bool isAppOpenOrNativeOnAppStateChange = true, isAppOpenOnAppStateChange = true;
    bool isNativeReloadOnCTR = false, isNativeFullScreenReloadOnCTR = false;
    bool isNativeReloadOnNumberOfImpression = false, isNativeFullScreenReloadOnNumberOfImpression = false;
    std::int64_t nativeReloadOnNumberOfImpressionCount = 5,
                 nativeFullScreenReloadOnNumberOfImpressionCount = 5;
    double focusInOutMinAdTimer = 0.0;
    /// Real seconds between a show's go-ahead and the SDK's show.
    float loadingAdTimeDelay = 0.2f;
    /// Revenue (in currency units) at which the accumulated revenue is reported.
    double RevenueThreshold = 0.001;
    double custom_revenue = 0.0;

    // --- Run-time state ---
    InitilizeStatus initilizeStatus = InitilizeStatus::None;
    /// A full-screen ad is on screen (or about to be).
    bool IsSdkShowingFullScreenAd = false;
    /// An app-open ad may be shown on the next return to the app.
    bool IsAppOpenCanShow = true;
    /// The time scale saved while a full-screen ad covers the game.
    float lastTimeScale = 1.0f;
    /// The registries, by unit key (prefix + "_" + index + "_:" + identifier).
    std::map<std::string, AdUnit> BannerData, NativeData, AdvertisementData;

    /// The remote-configuration key names the manager reads.
    static constexpr const char* isSendAnalyticsToCrashReportsKey = "isSendAnalyticsToCrashReports";
    /// Copy of `isSendAnalyticsToCrashReports` for code without the manager.
    static bool isSendAnalyticsToCrashReports_Static;
    /// The analytics queue on the manager's object.
    static Ref<AnalyticsSendQueue> analyticsQueue;
    /// The first retry of a failed load, and the longest, in real seconds.
    static constexpr float autoReloadAdTime = 5.0f, maxReloadAdTime = 30.0f;
    /// The identifier prefix every valid unit identifier starts with.
    static constexpr std::string_view kUnitIdPrefix = "ca-app-pub-";

    /// The live manager, found among the loaded objects (and kept across loads) when the static is empty;
    /// may be null.
    static AdMediationManager* Instance();
    /// Every kind, in the order of AdKind.
    static const std::vector<KindInfo>& Kinds();
    /// One kind.
    static const KindInfo& Info(AdKind kind);

    // --- Shared operations ---
    /// The device reaches the internet.
    static bool IsInternetConnection();
    /// True only when initialised; otherwise may start the initialisation, which runs `after` when done.
    bool CheckInitialization(bool isCallingFromStartFunc, std::function<void()> actionAfterInitilize);
    /// Starts the SDK (the 10-second rule: only the start-up routine starts it earlier).
    void InitializeAds(bool isCallingFromStartFunc, std::function<void()> actionAfterInitilize);
    /// The first load of every kind in the priority order, 2 s apart.
    void LoadInitialAds();
    /// Free memory at or below the floor (MB; -1: `memoryThreshHold`), with the floors on.
    bool IsLowMemory(int threshold);
    /// The identifier test with its per-kind verdict kept in the persistent store.
    bool IsValidID(std::string& id, std::string_view type);
    /// Runs `action` after `delay` real seconds on the manager (a throw is reported).
    void ActionsPerformWithDelay(std::function<void()> action, float delay);
    /// Writes a debug line while `isDebugLog` is on.
    void ShowDebugLog(std::string_view msg, LogType type = LogType::Message) const;
    /// Switches the debug log on.
    void EnableDebugLog();
    /// The reward of a rewarded ad reaches the front end.
    void GetReward();
    /// The identifier list of a full-screen kind or a banner kind (none for others).
    std::vector<std::string>* GetAdIDsList(AdvertisementType type);
    std::vector<std::string>* GetAdIDsList(BannerType type);

    // --- Banners ---
    bool IsBannerLoaded(BannerType type, bool loadIfNotLoaded, bool isShowAfterLoad);
    bool IsBannerShowing(BannerType type) const;
    void LoadBanner(BannerType type, bool isShowAfterLoad);
    void ShowBanner(BannerType type, BannerPosition position);
    void HideBanner(BannerType type);
    void HideBanners();

    // --- Full-screen kinds ---
    bool IsInterstitialLoaded(InterstitialType type, bool onlyCheckThisTypeOfAd, bool loadIfNotLoaded,
                              std::string_view specificID);
    void LoadInterstitial(InterstitialType type, std::string_view specificID);
    void ShowInterstitial(InterstitialType type, float afterAdTimeScale,
                          std::function<void(bool)> actionAfterAd, std::string_view specificID,
                          float loadingAdBGTimer, bool showAdBreak, bool isShowAdForcefully);
    bool IsRewardedLoaded(RewardedType type, bool onlyCheckThisTypeOfAd, bool loadIfNotLoaded,
                          std::string_view specificID);
    void LoadRewardedAd(RewardedType type, std::string_view specificID);
    void ShowRewardedAd(RewardedType type, std::function<void(bool)> actionAfterAd,
                        std::string_view specificID, float loadingAdBGTimer, bool showAdBreak);
    bool IsNativeLoaded(bool loadIfNotLoaded, bool isShowAfterLoad, std::string_view specificID,
                        bool isFullScreenNative, bool isFullScreenPriorityCheck);
    void ShowNativeFullScreen(float timeScale, std::function<void(bool)> actionAfterAd,
                              std::string_view specificID, float loadingAdBGTimer, bool showAdBreak);
    bool IsAppOpenAdLoaded(bool loadIfNotLoaded, std::string_view specificID);
    void LoadAppOpenAd(std::string_view specificID);
    void ShowAppOpenAd(std::function<void(bool)> actionAfterAd, std::string_view specificID,
                       float loadingAdBGTimer, bool showAdBreak, bool isShowAdForcefully);

    // --- Remote configuration ---
    void AddRemoteValueToRemoteConfig();
    void RemoteConfigSuccessTrigger();
    void CheckNewIDReceivedFromRemote();
    void CheckMemoryThreshold();
    void CheckANRSupervisor();
    void CheckDebugLog();
    void UpdateRemote_Others();

    // --- Reports ---
    void SendAnalytics(EventName e, ParameterKey k, ParameterValue v);
    void SendAnalytics(EventName e, ParameterKey k, double v);
    void SendAnalytics(std::string_view e, std::string_view k, std::string_view v);
    void SendAnalytics(std::string_view e);
    void SendAnalytics(std::string_view e, std::vector<AnalyticsParameter> ps);
    /// Accumulates revenue (micro-units) and reports it once it reaches `RevenueThreshold`.
    void AdImpressionCustomEvent(double rev);
    /// A paid impression for the marketing wrapper, when it is initialised.
    void RevenueEventSendToMarketing(std::int64_t valueMicros, std::string_view currencyCode,
                                     AdPrecision precision, const AdResponseInfo& response,
                                     std::string_view adUnitID, std::string_view adFormat);
    /// Logs an exception report and, when switched on, copies it into the crash-report log.
    void SendExceptionToCrashReports(const std::exception& e, std::string_view script,
                                     std::string_view caller);
    static void SendExceptionToCrashReports_Static(const std::exception& e, std::string_view script,
                                                   std::string_view caller);
    /// The SDK's events, on the main thread.
    void OnAdEvent(const AdEvent& event);

    // --- Names, as logged and sent ---
    static const char* NameOf(BannerType value);
    static const char* NameOf(InterstitialType value);
    static const char* NameOf(RewardedType value);
    static const char* NameOf(AdvertisementType value);
    static const char* NameOf(EventName value);
    static const char* NameOf(ParameterKey value);
    static const char* NameOf(ParameterValue value);
    static const char* NameOf(AdLoadPriority value);
    /// Where the SDK puts a banner of this position.
    static AdPosition ToSdkPosition(BannerPosition position);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct PendingShow {
        std::string key;
        std::function<void(bool)> action;
        float afterAdTimeScale = 1.0f;
        bool restoresTimeScale = true;
        bool earned = false;
        bool opened = false;
    };
    Routine StartingFunctionality();
    Routine LoadInitialAdIenum();
    Routine ActionPerformIenumerator(std::function<void()> action, float delay);
    void OnInitialized(bool success, std::function<void()> after);
    void LoadKind(AdKind kind, std::string_view logName, std::string_view specificID,
                  std::function<void()> retry, bool showAfterLoad = false);
    void RequestUnit(const KindInfo& info, std::size_t index, std::string id, bool showAfterLoad);
    bool RemoteAllows(const char* key);
    std::map<std::string, AdUnit>& RegistryOf(AdKind kind);
    AdUnit* FindLoaded(AdKind kind, std::string_view specificID);
    AdUnit* FindByHandle(AdHandle handle);
    void ShowFullScreen(AdKind kind, std::string_view logName, std::function<void(bool)> action,
                        std::string_view specificID, float loadingTimer, bool setsTimeScale, float timeScale);
    void Refuse(std::function<void(bool)>& action, bool setsTimeScale, float timeScale,
                const std::string& why);
    void FinishShow(bool result);
    void OnLoaded(AdUnit& unit, const AdEvent& event);
    void OnLoadFailed(AdUnit unit, const AdEvent& event);
    void OnClosed(AdUnit& unit);
    void OnShowFailed(AdUnit& unit, const AdEvent& event);
    void OnPaid(const AdUnit& unit, const AdEvent& event);
    void ReloadAfterShow(AdKind kind);
    bool ReloadsAfterShow(AdKind kind) const;
    void RetryLoad(AdKind kind);
    std::string AdFormatNameOf(AdKind kind) const;
    static std::string ExceptionText(const std::exception& e, std::string_view script,
                                     std::string_view caller, bool isStatic);

    bool bannerShown[6] = {false, false, false, false, false, false};
    BannerPosition bannerPosition[6] = {BannerPosition::TopCenter,   BannerPosition::TopCenter,
                                        BannerPosition::BottomRight, BannerPosition::BottomCenter,
                                        BannerPosition::TopCenter,   BannerPosition::TopCenter};
    std::map<AdKind, float> retryDelay;
    PendingShow pendingShow;
    bool showInProgress = false;
    FetchSubscription fetchHandler;
};
