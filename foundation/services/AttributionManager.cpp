/*
 * Starts the attribution SDK one second of game time after Start and forwards events and ad
 * revenue to it. StartRoutine sets isInitialized as its last step; before that, or while
 * isAttributionEnabled is false, events are dropped and not queued. The SDK's callbacks are moved
 * to the main thread through MainThreadQueue and reach the wrapper through a Ref, so they do
 * nothing once it is gone. Awake marks a duplicate wrapper, and OnEnable and Start then leave it
 * inactive.
 */
#include "foundation/services/AttributionManager.h"

#include <exception>
#include <memory>

#include "foundation/MainThreadQueue.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/ServiceDebugLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/services/ConfigText.h"
#include "platform/services/PartnerServices.h"

Ref<AttributionManager> AttributionManager::_instance;

namespace {
const Logger& Logs() {
    static const Logger logger("Attribution Log", "32");
    return logger;
}

const bool resetRegistered =
    (StaticReset::Register("AttributionManager", [] { AttributionManager::_instance = nullptr; }), true);

// The SDK calls back on a thread of its own; the wrapper hears it on the main thread, if it still lives.
class QueuedListener : public ConversionDataListener {
public:
    explicit QueuedListener(Ref<AttributionManager> owner) : owner(std::move(owner)) {}
    void onConversionDataSuccess(const std::string& data) override {
        // The text is copied into the closure, because the queued call runs after the SDK's
        // callback has returned and its reference may no longer be valid.
        Queue([data](AttributionManager& m) { m.onConversionDataSuccess(data); });
    }
    void onConversionDataFail(const std::string& error) override {
        Queue([error](AttributionManager& m) { m.onConversionDataFail(error); });
    }
    void onAppOpenAttribution(const std::string& data) override {
        Queue([data](AttributionManager& m) { m.onAppOpenAttribution(data); });
    }
    void onAppOpenAttributionFailure(const std::string& error) override {
        Queue([error](AttributionManager& m) { m.onAppOpenAttributionFailure(error); });
    }

private:
    template <class Call>
    void Queue(Call call) {
        // Captures a copy of the Ref and not this, since the SDK may release the listener before
        // the queue runs. The Ref is tested when the call runs, not when it is queued.
        MainThreadQueue::Enqueue([target = owner, call] {
            if (AttributionManager* manager = target.get()) call(*manager);
        });
    }
    Ref<AttributionManager> owner;
};

std::string Lines(const AttributionParameters& args) {
    std::string text;
    for (const auto& [key, value] : args)
        text += key + " : " + value + "\n";
    return text;
}
}  // namespace

AttributionManager* AttributionManager::Instance() {
    (void)resetRegistered;
    return FindSurvivingInstance(_instance);
}

void AttributionManager::Awake() {
    // The wrapper already held in the static wins. If that is this very object, it passes the test
    // and is not taken for a duplicate.
    if (_instance && _instance.get() != this) {
        // A second wrapper would start the SDK a second time.
        isDuplicate = true;
        // The flag above matters because OnEnable or Start may still be called before the
        // destruction takes effect.
        Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void AttributionManager::OnEnable() {
    if (isDuplicate) return;
    // The default is registered before the subscription, so the key exists by the time a fetch
    // reports success.
    AddRemoteValueToRemoteConfig();
    fetchHandler.Subscribe(*this, &AttributionManager::RemoteConfigSuccessTrigger);
}

void AttributionManager::OnDisable() {
    fetchHandler.Unsubscribe();
}

void AttributionManager::OnDestroy() {
    Unsubscribe();
}

void AttributionManager::Unsubscribe() {
    // An id of 0 means no handler is registered, so a repeated call returns here without touching
    // the SDK.
    if (!requestHandler && !inAppHandler) return;
    try {
        AttributionService& sdk = PartnerServices::Attribution();
        sdk.OnRequestResponse().Remove(requestHandler);
        sdk.OnInAppResponse().Remove(inAppHandler);
    } catch (...) {
        // The SDK went first: nothing is left to remove.
    }
    // Cleared even when the SDK threw, so that a later call does not try to remove the old ids
    // again.
    requestHandler = inAppHandler = 0;
}

void AttributionManager::AddRemoteValueToRemoteConfig() {
    RemoteConfigManager* remoteConfig = RemoteConfigManager::Instance();
    if (!remoteConfig) {
        ShowDebugLog("No RemoveValue Added.\nReason: RemoteConfig.Instance = null");
        return;
    }
    // Adds the default only when the key is missing, so a value already present is not replaced by
    // "True".
    if (!remoteConfig->HasRemoteConfigValue(isAttributionEnable))
        remoteConfig->AddRemoteConfig(isAttributionEnable, "True");
}

// Copies the remote value into the flag that the send methods test. isAttributionEnable is the key
// and isAttributionEnabled the flag; without a manager or a value for the key, the flag keeps its
// current state.
void AttributionManager::RemoteConfigSuccessTrigger() {
    ShowDebugLog("RemoteConfig Triggered.");
    RemoteConfigManager* remoteConfig = RemoteConfigManager::Instance();
    if (remoteConfig && remoteConfig->HasRemoteConfigValue(isAttributionEnable))
        remoteConfig->GetRemoteConfig(isAttributionEnable, RemoteConfig_Type::Boolean, isAttributionEnabled);
}

void AttributionManager::Start() {
    if (isDuplicate) return;
    StartCoroutine("StartRoutine", StartRoutine());
}

Routine AttributionManager::StartRoutine() {
    // Game time: the SDK starts once the game is really running.
    co_await WaitForSeconds(1.0f);
    AttributionService& sdk = PartnerServices::Attribution();
    Ref<AttributionManager> self(this);
    // Turns a member function into an SDK handler that does nothing but queue the call. The
    // response is copied, because it is read later on the main thread, and the Ref is tested there
    // in case the wrapper was destroyed meanwhile.
    auto queued = [self](void (AttributionManager::*handler)(const AttributionResponse&)) {
        return [self, handler](const AttributionResponse& response) {
            MainThreadQueue::Enqueue([self, handler, response] {
                if (AttributionManager* manager = self.get()) (manager->*handler)(response);
            });
        };
    };
    // Removes handlers left from an earlier run; otherwise a second run would deliver each
    // response twice.
    Unsubscribe();
    requestHandler = sdk.OnRequestResponse().Add(queued(&AttributionManager::OnRequestResponse));
    inAppHandler = sdk.OnInAppResponse().Add(queued(&AttributionManager::OnInAppResponse));
    // The debug flag and the store name are set before InitSDK, so they already apply while the
    // SDK initializes.
    sdk.SetIsDebug(isTestMode);
    if (!storeName.empty()) {
        sdk.SetOutOfStore(storeName);
        ShowDebugLog("Store Name : " + storeName);
    }
    ShowDebugLog("SDK Initilizing...");
    // With getConversionData off, the listener is null and the four conversion and app-open
    // callbacks of this class are not reached from the SDK.
    sdk.InitSDK(devKey, "", getConversionData ? std::make_shared<QueuedListener>(self) : nullptr);
    sdk.StartSDK();
    // Set after StartSDK has returned. If an SDK call above throws, this line is not reached and
    // the send methods keep dropping events.
    isInitialized = true;
    ShowDebugLog("SDK Initilized.");
}

void AttributionManager::SendEvent_AdRevenue(const AttributionAdRevenue& adRevData,
                                             const AttributionParameters& args) {
    // Both conditions must hold: the remote switch is on and StartRoutine has finished. An event
    // that arrives earlier is lost without a log line.
    if (!isAttributionEnabled || !isInitialized) return;
    try {
        PartnerServices::Attribution().LogAdRevenue(adRevData, args);
        // Logged after the SDK call, so this line means the call returned; if it threw, the log
        // shows the exception instead.
        ShowDebugLog("SendEvent_AdRevenue\n\nMonetizationNetwork : " + adRevData.monetizationNetwork +
                     "\nMediationNetwork : " + AttributionMediationNetworkName(adRevData.mediationNetwork) +
                     "\nCurrency : " + adRevData.currencyIso4217Code +
                     "\nRevenue : " + ConfigText::FromDouble(adRevData.eventRevenue) + "\n" + Lines(args));
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception : ") + e.what(), LogType::Error);
    } catch (...) {
        ShowDebugLog("Exception : unknown", LogType::Error);
    }
}

void AttributionManager::SendEvent(std::string_view eventName, const AttributionParameters& args) {
    if (!isAttributionEnabled || !isInitialized) return;
    try {
        PartnerServices::Attribution().SendEvent(eventName, args);
        ShowDebugLog("SendEvent\n\nEventName :" + std::string(eventName) + "\n" + Lines(args));
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception : ") + e.what(), LogType::Error);
    } catch (...) {
        ShowDebugLog("Exception : unknown", LogType::Error);
    }
}

// Writes one callback to the wrapper's log and to the SDK's. A payload of 120 characters appears
// in both as "(120 characters, not logged)" unless isConversionDataLog is set, while an error text
// is shown in full.
void AttributionManager::LogCallback(std::string_view text, const std::string& argument, bool isPayload) {
    // A payload says where the player came from; it is kept out of the logs unless a debug build asks.
    const std::string shown = !isPayload || isConversionDataLog
                                  ? argument
                                  : "(" + std::to_string(argument.size()) + " characters, not logged)";
    ShowDebugLog(std::string(text) + shown);
    try {
        // Receives the shortened text, not the argument, and is called even when isDebugLog is
        // off.
        PartnerServices::Attribution().Log(text, shown);
    } catch (...) {
        // The SDK's own log is a courtesy; a failure there changes nothing.
    }
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData) {
    LogCallback("didReceiveConversionData : ", conversionData, true);
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    LogCallback("didReceiveConversionDataWithError : ", error, false);
}

void AttributionManager::onAppOpenAttribution(const std::string& attributionData) {
    LogCallback("onAppOpenAttribution : ", attributionData, true);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    LogCallback("onAppOpenAttributionFailure : ", error, false);
}

// Runs on the main thread, because StartRoutine registers it through the queue. The status code is
// only logged: a failed request is neither repeated nor reported to other code here.
void AttributionManager::OnRequestResponse(const AttributionResponse& response) {
    ShowDebugLog("OnRequestResponse, Status Code : " + std::to_string(response.statusCode));
    try {
        PartnerServices::Attribution().Log("OnRequestResponse",
                                           " status code " + std::to_string(response.statusCode));
    } catch (...) {
    }
}

// The counterpart for in-app events, registered under its own id so that Unsubscribe can remove it
// separately.
void AttributionManager::OnInAppResponse(const AttributionResponse& response) {
    ShowDebugLog("OnInAppResponse, Status Code : " + std::to_string(response.statusCode));
    try {
        PartnerServices::Attribution().Log("OnInAppResponse",
                                           " status code " + std::to_string(response.statusCode));
    } catch (...) {
    }
}

// isDebugLog gates errors too: with it off, the exceptions caught in the send methods leave no
// line in this log.
void AttributionManager::ShowDebugLog(std::string_view message, LogType logType) const {
    if (isDebugLog) WriteServiceLog(Logs(), logType, message);
}
