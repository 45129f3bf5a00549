#pragma once
#include <string>
#include <string_view>

#include "foundation/services/FetchSubscription.h"
#include "foundation/services/LogType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/AttributionService.h"

/// Wraps the install-attribution SDK: starts it 1 s of game time after start-up with the developer key,
/// logs its conversion and response callbacks, and reports paid ad impressions (and named events) while
/// remote configuration allows ("isAttributionEnable"). Lives on a service object that survives scene
/// loads; a second wrapper destroys itself, so a scene loaded again cannot start the SDK twice.
class AttributionManager : public Behaviour, public ConversionDataListener {
public:
    /// The live wrapper.
    static Ref<AttributionManager> _instance;

    /// The developer key (a setting of the build, never written to a log).
    std::string devKey;
    /// Register this wrapper as the SDK's conversion-data listener.
    bool getConversionData = true;
    /// When not empty, the SDK is told that the app comes from this store.
    std::string storeName;
    /// The SDK's debug mode.
    bool isTestMode = false;
    /// Writes the debug log.
    bool isDebugLog = false;
    /// Writes conversion and deep-link payloads into the logs; off, only their length is logged.
    bool isConversionDataLog = false;
    /// The senders are allowed (remote configuration may switch them off).
    bool isAttributionEnabled = true;
    /// The SDK has been started.
    bool isInitialized = false;
    /// The remote-configuration key of the switch.
    std::string isAttributionEnable = "isAttributionEnable";

    /// The live wrapper, found among the loaded objects (and kept across loads) when the static is empty;
    /// may be null.
    static AttributionManager* Instance();

    /// Reports one paid impression; dropped silently while switched off or before the SDK has started.
    void SendEvent_AdRevenue(const AttributionAdRevenue& adRevData, const AttributionParameters& args);
    /// Sends one named event under the same gate.
    void SendEvent(std::string_view eventName, const AttributionParameters& args);
    /// Whether the SDK has been started.
    bool IsInitialized() const { return isInitialized; }
    /// Registers the remote switch's default "True" unless the key has a value already.
    void AddRemoteValueToRemoteConfig();
    /// After the fetch: reads the remote switch.
    void RemoteConfigSuccessTrigger();
    /// Writes a debug line when `isDebugLog` is set.
    void ShowDebugLog(std::string_view message, LogType logType = LogType::msg) const;

    /// The SDK's conversion callbacks (run on the main thread: the SDK's calls are queued there).
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    /// The SDK's response events (run on the main thread).
    void OnRequestResponse(const AttributionResponse& response);
    void OnInAppResponse(const AttributionResponse& response);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine StartRoutine();
    void LogCallback(std::string_view text, const std::string& argument, bool isPayload);
    void Unsubscribe();

    bool isDuplicate = false;
    FetchSubscription fetchHandler;
    int requestHandler = 0;
    int inAppHandler = 0;
};
