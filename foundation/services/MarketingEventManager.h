#pragma once
#include <map>
#include <string>
#include <string_view>

#include "foundation/services/FetchSubscription.h"
#include "foundation/services/LogType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/MarketingService.h"

/// Wraps the marketing-event SDK: initialises it at start-up from the build's identifiers, reports paid
/// ad impressions (and named events) once the SDK has said it is ready, while remote configuration allows
/// ("isMarketingEventsEnable"). Lives on a service object that survives scene loads; a second wrapper
/// destroys itself.
class MarketingEventManager : public Behaviour {
public:
    /// The live wrapper.
    static Ref<MarketingEventManager> _instance;

    /// The SDK access token, the store app identifier and the SDK's own app identifier (settings of the
    /// build, never written to a log).
    std::string androidAccessToken, androidAppId, androidSdkAppId;
    /// Initialise by itself when the object starts, after `startingDelay` real seconds when asked.
    bool isAutoInitilized = true;
    bool isStartingDelay = false;
    float startingDelay = 0.4f;
    /// The SDK's log level; its debug level only in a debug build.
    MarketingLogLevel logLevel = MarketingLogLevel::Warning;
    /// The SDK's debug mode; only in a debug build.
    bool openDebugMode = false;
    /// The SDK's options.
    bool disableAutoTrack = false, disableInstallTrack = false, disableLaunchTrack = false,
         disableRetentionTrack = false, openLimitedDataUse = false;
    /// Writes the debug log.
    bool isDebugLog = true;
    /// The senders are allowed (remote configuration may switch them off).
    bool isMarketingEventsEnabled = true;
    /// The SDK reported a successful initialisation.
    bool isInitialized = false;
    /// The remote-configuration key of the switch.
    std::string isMarketingEventsEnable = "isMarketingEventsEnable";

    /// The live wrapper, found among the loaded objects (and kept across loads) when the static is empty;
    /// may be null.
    static MarketingEventManager* Instance();

    /// Initialises the SDK (unless switched off); its completion arrives on the main thread.
    void InitializeSDK();
    /// Sends one named event with its arguments (may be null).
    void SendEvent(std::string_view eventName, const std::map<std::string, std::string>* args);
    /// Sends a ready-made event as it is (null: nothing is tracked).
    void SendEvent(const MarketingEvent* event);
    /// Reports one paid impression.
    void SendEvent_AdRevenue(const MarketingProperties& adRevData, std::string_view eventId);
    /// Whether the SDK reported a successful initialisation.
    bool IsInitialized() const { return isInitialized; }
    /// Registers the remote switch's default "True" unless the key has a value already.
    void AddRemoteValueToRemoteConfig();
    /// After the fetch: reads the remote switch.
    void RemoteConfigSuccessTrigger();
    /// The SDK's initialisation completion, on the main thread.
    void OnInitializationCompleted(bool success, int code, const std::string& message);
    /// Writes a debug line when `isDebugLog` is set.
    void ShowDebugLog(std::string_view message, LogType logType = LogType::msg) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Routine StartRoutine();
    MarketingConfig BuildConfig() const;

    bool isDuplicate = false;
    FetchSubscription fetchHandler;
};
