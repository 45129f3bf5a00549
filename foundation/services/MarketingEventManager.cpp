/*
 * Starts the marketing SDK and passes events and ad revenue on to it. Start leads through an
 * optional real-time delay to InitializeSDK, whose answer comes back through MainThreadQueue and
 * sets isInitialized. The senders need two flags: isMarketingEventsEnabled, which remote
 * configuration may change after a fetch, and isInitialized. A sender that finds the first one off
 * drops the call silently, while a missing start is logged as an error. Exceptions from the SDK
 * are logged here and do not reach the caller.
 */
#include "foundation/services/MarketingEventManager.h"

#include <exception>

#include "foundation/MainThreadQueue.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/ServiceDebugLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/services/PartnerServices.h"

Ref<MarketingEventManager> MarketingEventManager::_instance;

namespace {
const Logger& Logs() {
    static const Logger logger("MarketingEvents Log", "34");
    return logger;
}

const bool resetRegistered =
    (StaticReset::Register("MarketingEventManager", [] { MarketingEventManager::_instance = nullptr; }),
     true);

// Replaces the first occurrence only; text without the mark comes back unchanged.
std::string Replace(std::string text, std::string_view mark, std::string_view value) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

// Fills {0} first and {1} last, so marks inside the message itself are left as they are. With code
// 5 and message "ok", "Code: {0},\nMessage: {1}" becomes "Code: 5,\nMessage: ok".
std::string Completion(std::string_view format, int code, const std::string& message) {
    return Replace(Replace(std::string(format), "{0}", std::to_string(code)), "{1}", message);
}
}  // namespace

MarketingEventManager* MarketingEventManager::Instance() {
    (void)resetRegistered;
    return FindSurvivingInstance(_instance);
}

void MarketingEventManager::Awake() {
    // The static may already hold this very object, because Instance() can find it before Awake
    // runs; only a different one makes this a duplicate.
    if (_instance && _instance.get() != this) {
        // Makes OnEnable and Start do nothing, should they still run on the object being
        // destroyed.
        isDuplicate = true;
        Object::Destroy(gameObject());
        return;
    }
    _instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void MarketingEventManager::OnEnable() {
    if (isDuplicate) return;
    // The default goes in before the handler is subscribed, so the key has a value by the time a
    // fetch completes.
    AddRemoteValueToRemoteConfig();
    fetchHandler.Subscribe(*this, &MarketingEventManager::RemoteConfigSuccessTrigger);
}

void MarketingEventManager::OnDisable() {
    // Needs no duplicate check: without a subscription this does nothing.
    fetchHandler.Unsubscribe();
}

void MarketingEventManager::AddRemoteValueToRemoteConfig() {
    RemoteConfigManager* remoteConfig = RemoteConfigManager::Instance();
    if (!remoteConfig) {
        ShowDebugLog("No RemoveValue Added.\nReason: RemoteConfig.Instance = null");
        return;
    }
    // A value that is already present wins over the default, so calling this on every enable does
    // not overwrite it.
    if (!remoteConfig->HasRemoteConfigValue(isMarketingEventsEnable))
        remoteConfig->AddRemoteConfig(isMarketingEventsEnable, "True");
}

// Changes only the flag. The senders read it on each call, so a switch-off takes effect at once
// even after the SDK has started; InitializeSDK reads it only when it runs.
void MarketingEventManager::RemoteConfigSuccessTrigger() {
    ShowDebugLog("RemoteConfig Triggered.");
    RemoteConfigManager* remoteConfig = RemoteConfigManager::Instance();
    if (remoteConfig && remoteConfig->HasRemoteConfigValue(isMarketingEventsEnable))
        remoteConfig->GetRemoteConfig(isMarketingEventsEnable, RemoteConfig_Type::Boolean,
                                      isMarketingEventsEnabled);
}

void MarketingEventManager::Start() {
    if (isDuplicate) return;
    StartCoroutine("StartRoutine", StartRoutine());
}

Routine MarketingEventManager::StartRoutine() {
    // With automatic start off, nothing happens until InitializeSDK is called from elsewhere.
    if (!isAutoInitilized) co_return;
    if (isStartingDelay) co_await WaitForSecondsRealtime(startingDelay);
    InitializeSDK();
}

// Takes the settings as they stand at the call; fields changed later do not alter a config already
// built.
MarketingConfig MarketingEventManager::BuildConfig() const {
    MarketingConfig config;
    config.androidAccessToken = androidAccessToken;
    config.androidAppId = androidAppId;
    config.androidSdkAppId = androidSdkAppId;
    config.logLevel = logLevel;
    config.debugMode = openDebugMode;
    config.disableAutoTrack = disableAutoTrack;
    config.disableInstallTrack = disableInstallTrack;
    config.disableLaunchTrack = disableLaunchTrack;
    config.disableRetentionTrack = disableRetentionTrack;
    config.limitedDataUse = openLimitedDataUse;
    return config;
}

void MarketingEventManager::InitializeSDK() {
    if (!isMarketingEventsEnabled) {
        ShowDebugLog("SDK is disabled via settings or Remote Config.");
        return;
    }
    ShowDebugLog("SDK Initializing...");
    Ref<MarketingEventManager> self(this);
    try {
        // The SDK answers on a thread of its own; the answer is handled on the main thread.
        PartnerServices::Marketing().Initialize(
            BuildConfig(), [self](bool success, int code, const std::string& message) {
                // Everything is captured by value, since `message` is only a reference into the
                // SDK's call. The Ref is tested inside the queued function, because the manager
                // may be destroyed between the answer and its handling.
                MainThreadQueue::Enqueue([self, success, code, message] {
                    if (MarketingEventManager* manager = self.get())
                        manager->OnInitializationCompleted(success, code, message);
                });
            });
    } catch (const std::exception& e) {
        // Catches only what the Initialize call itself throws; the queued handler runs later,
        // outside this try.
        ShowDebugLog(std::string("Exception in InitializeSDK: ") + e.what(), LogType::Error);
    }
}

void MarketingEventManager::OnInitializationCompleted(bool success, int code, const std::string& message) {
    // Written for both outcomes, so a failed answer also closes the senders.
    isInitialized = success;
    if (success)
        ShowDebugLog(Completion("SDK Initialized!\nCode: {0},\nMessage: {1}", code, message));
    else
        ShowDebugLog(Completion("SDK Initialization Failed!\nCode: {0},\nMessage: {1}", code, message),
                     LogType::Error);
}

// A null `args` sends the event without properties. Otherwise they are added in the map's key
// order, and the log text is built in the same pass: event "start" with level = 3 gives the lines
// "EventName : start" and "level : 3".
void MarketingEventManager::SendEvent(std::string_view eventName,
                                      const std::map<std::string, std::string>* args) {
    try {
        if (!isMarketingEventsEnabled) return;
        if (!isInitialized) {
            ShowDebugLog("Can't send event '" + std::string(eventName) + "': the SDK is not initialized yet.",
                         LogType::Error);
            return;
        }
        MarketingEvent event{std::string(eventName), {}, {}};
        std::string text = "SendEvent\n\nEventName : " + std::string(eventName) + "\n";
        if (args)
            for (const auto& [key, value] : *args) {
                event.properties.emplace_back(key, value);
                text += key + " : " + value + "\n";
            }
        PartnerServices::Marketing().TrackEvent(event);
        // Logged after the SDK call, so when that throws, only the exception line appears.
        ShowDebugLog(text);
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception in SendEvent: ") + e.what(), LogType::Error);
    } catch (...) {
        ShowDebugLog("Exception in SendEvent: unknown", LogType::Error);
    }
}

// Takes an event the caller has already built. A null pointer tracks nothing, yet still leaves the
// bare "SendEvent" line in the debug log.
void MarketingEventManager::SendEvent(const MarketingEvent* event) {
    try {
        if (!isMarketingEventsEnabled) return;
        if (!isInitialized) {
            ShowDebugLog("Can't send event: the SDK is not initialized yet.", LogType::Error);
            return;
        }
        if (event) PartnerServices::Marketing().TrackEvent(*event);
        ShowDebugLog("SendEvent" + (event ? " " + event->ToString() : std::string()));
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception in SendEvent: ") + e.what(), LogType::Error);
    } catch (...) {
        ShowDebugLog("Exception in SendEvent: unknown", LogType::Error);
    }
}

void MarketingEventManager::SendEvent_AdRevenue(const MarketingProperties& adRevData,
                                                std::string_view eventId) {
    try {
        if (!isMarketingEventsEnabled) return;
        if (!isInitialized) {
            ShowDebugLog("Can't send ad revenue: the SDK is not initialized yet.", LogType::Error);
            return;
        }
        // The event id travels beside the properties and does not appear in the log text below,
        // which lists the properties alone.
        PartnerServices::Marketing().TrackAdRevenue({adRevData, std::string(eventId)});
        std::string text = "SendEvent_AdRevenue\n\n";
        for (const auto& [key, value] : adRevData)
            text += key + " : " + MarketingValueText(value) + "\n";
        ShowDebugLog(text);
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception in SendEvent_AdRevenue: ") + e.what(), LogType::Error);
    } catch (...) {
        ShowDebugLog("Exception in SendEvent_AdRevenue: unknown", LogType::Error);
    }
}

void MarketingEventManager::ShowDebugLog(std::string_view message, LogType logType) const {
    // The switch covers errors too: with isDebugLog off, failed starts and refused events leave no
    // line.
    if (isDebugLog) WriteServiceLog(Logs(), logType, message);
}
