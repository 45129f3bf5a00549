#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/DataType.h"
#include "foundation/services/InitilizeStatus.h"
#include "foundation/services/LogType.h"
#include "foundation/services/RemoteConfig_Key_Enum.h"
#include "foundation/services/RemoteConfig_Scriptable.h"
#include "foundation/services/RemoteConfig_Type.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/services/MulticastEvent.h"
#include "platform/services/ServiceTask.h"

/// A handler of the fetch-complete event: no arguments, no result.
using FetchCompleteDelegate = MulticastEvent::Handler;

/// The game's one access point to remote configuration: built-in defaults, one fetch and activation per
/// run, and typed reads that always answer something (the fetched value, the service's default or the
/// built-in default). Until the service is ready every read answers the built-in default and tries the
/// start again. Lives on a service object that survives scene loads.
class RemoteConfigManager : public Behaviour {
public:
    /// The live manager.
    static Ref<RemoteConfigManager> instance;
    /// Where the start-up chain stands.
    static InitilizeStatus initilizeStatus;

    /// The authored defaults asset.
    std::shared_ptr<RemoteConfig_Scriptable> scriptableObject;
    /// The service has accepted the settings and the defaults.
    bool _isInitialized = false;
    /// Fetch and activation are done and FetchCompleteEvent was raised; never reset.
    bool _isRemoteValueFetched = false;
    /// Start by itself when the object starts.
    bool isAutoInitilized = true;
    /// Wait `startingDelay` seconds of real time before the first attempt.
    bool isStartingDelay = true;
    float startingDelay = 0.4f;
    /// Writes the debug log.
    bool isDebugLog = false;
    /// The runtime default list, in order; a key's first entry is its default.
    std::vector<DataType> defaultValue;
    /// Raised after activation, before the fetch-complete event.
    MulticastEvent onInitilizedEvent;

    /// The handlers told once the fetched values are live (safe to add and remove from any thread;
    /// raised on the main thread).
    static MulticastEvent& FetchCompleteEvent();
    /// The live manager, found among the loaded objects (and kept across loads) when the static is empty;
    /// may be null.
    static RemoteConfigManager* Instance();

    /// Registers a built-in default unless the key has one already (the first registration wins).
    void AddRemoteConfig(std::string_view key, std::string_view val);
    void AddRemoteConfig(RemoteConfig_Key_Enum key, std::string_view val);
    /// The typed read: T is std::string, std::int64_t, double or bool, matching `remoteConfigType`.
    /// Never throws; a failure answers the type's zero (the empty text for String) and logs.
    template <class T>
    void GetRemoteConfig(std::string_view key, RemoteConfig_Type remoteConfigType, T& result,
                         std::string_view defaultValuesRunTime = {});
    template <class T>
    void GetRemoteConfig(RemoteConfig_Key_Enum key, RemoteConfig_Type remoteConfigType, T& result,
                         std::string_view defaultValuesRunTime = {});
    /// The plain string read: the service's text once ready, else the first default entry's value.
    std::string GetRemoteConfig(std::string_view key, bool isShowDebug);
    std::string GetRemoteConfig(RemoteConfig_Key_Enum key);
    /// Whether the key has a value; never starts the service.
    bool HasRemoteConfigValue(std::string_view key);
    bool HasRemoteConfigValue(RemoteConfig_Key_Enum key);
    /// Whether the fetched values are live.
    bool IsRemoteValueFetched() const { return _isRemoteValueFetched; }
    /// True while reads must answer the built-in defaults.
    bool ShouldUseDefault() const;

    /// The guarded start: returns at once offline, when initialised, or while any start is in flight.
    void InitializeRemoteConfig();
    /// The remote-configuration success step: settings, defaults, then the fetch 0.3 s later. Called by
    /// this manager or a sibling wrapper; starting it again while it runs or after it is done does nothing.
    void InitilizedSuccess();
    /// Starts the run's one fetch (only once initialised).
    void FetchRemoteConfigValues();
    /// Writes a debug line when `isDebugLog` is set.
    void ShowDebugLog(std::string_view message, LogType logType = LogType::msg) const;

    void Awake() override;
    void Start() override;

private:
    Routine StartRoutine();
    Routine FetchAfterDelay();
    Routine TriggerSuccessEvents();
    void LoadDefaultsFromScriptable();
    std::map<std::string, std::string> ServiceDefaults() const;
    void OnSettingsApplied(const ServiceTask<Unit>& task);
    void OnDefaultsApplied(const ServiceTask<Unit>& task);
    void FetchComplete(const ServiceTask<Unit>& fetchTask);
    void OnActivated(const ServiceTask<bool>& task);
    void FailStart(const std::string& message);
    // Continues a start step on the main thread with `next`, or fails the start with `failure` when the
    // step has not answered in time.
    void ContinueStartStep(const ServiceTask<Unit>& step,
                           void (RemoteConfigManager::*next)(const ServiceTask<Unit>&), const char* failure);
    void DebugAllRemoteValues();
    const DataType* FirstDefault(std::string_view key) const;
    bool ServiceReady() const;
    template <class T>
    T GetDefaultValue(std::string_view key, std::string_view runtimeDefault) const;
    template <class T>
    T GetRemoteValue(std::string_view key, RemoteConfig_Type remoteConfigType,
                     std::string_view runtimeDefault) const;

    bool successInFlight = false;
    bool fetchRequested = false;
};

extern template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, std::string&,
                                                          std::string_view);
extern template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, std::int64_t&,
                                                          std::string_view);
extern template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, double&,
                                                          std::string_view);
extern template void RemoteConfigManager::GetRemoteConfig(std::string_view, RemoteConfig_Type, bool&,
                                                          std::string_view);

template <class T>
void RemoteConfigManager::GetRemoteConfig(RemoteConfig_Key_Enum key, RemoteConfig_Type remoteConfigType,
                                          T& result, std::string_view defaultValuesRunTime) {
    GetRemoteConfig(KeyName(key), remoteConfigType, result, defaultValuesRunTime);
}
