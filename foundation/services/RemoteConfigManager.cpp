/*
 * Brings remote configuration up through a chain of main-thread callbacks: the built-in defaults
 * are loaded, the start is requested through VendorStartup, and InitilizedSuccess then applies the
 * settings and the defaults before a delayed fetch, its activation and the two events. A start
 * step that fails ends in FailStart, which leaves the way open for another attempt. The fetch has
 * no such second chance, because fetchRequested is never cleared. The static initilizeStatus tells
 * the rest of the program where the chain stands.
 */
#include "foundation/services/RemoteConfigManager.h"

#include <exception>

#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/CrashReportManager.h"
#include "foundation/services/ServiceDebugLog.h"
#include "foundation/services/ServiceStatics.h"
#include "foundation/services/StepDeadline.h"
#include "foundation/services/VendorStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/services/VendorServices.h"

Ref<RemoteConfigManager> RemoteConfigManager::instance;
// Static, so a continuation that outlives its manager can still record the failed start here.
InitilizeStatus RemoteConfigManager::initilizeStatus = InitilizeStatus::None;

namespace {
const Logger& Log() {
    static const Logger logger("RemoteConfig Log", "33");
    return logger;
}

// Keys the defaults loader never takes: blanks and the enumeration's placeholder.
bool IsLoadableKey(const std::string& key) {
    return !key.empty() && key != " " && key != "Other";
}
}  // namespace

// The event is a function-local static, built on the first call, so a handler can subscribe before
// any manager exists.
MulticastEvent& RemoteConfigManager::FetchCompleteEvent() {
    ServiceStatics::EnsureRegistered();
    static MulticastEvent event;
    return event;
}

RemoteConfigManager* RemoteConfigManager::Instance() {
    return FindSurvivingInstance(instance);
}

void RemoteConfigManager::Awake() {
    ServiceStatics::EnsureRegistered();
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
    }
}

void RemoteConfigManager::Start() {
    StartCoroutine("StartRoutine", StartRoutine());
}

Routine RemoteConfigManager::StartRoutine() {
    LoadDefaultsFromScriptable();
    if (!isAutoInitilized) co_return;  // the first read starts it
    if (isStartingDelay) co_await WaitForSecondsRealtime(startingDelay);
    ShowDebugLog("Auto start");
    // These branches only explain the situation in the log. InitializeRemoteConfig is called after
    // them in each case and applies its own guards.
    if (!VendorStartup::IsInternetConnection())
        ShowDebugLog("No internet connection: not starting; reads answer the defaults meanwhile.");
    else if (_isInitialized || initilizeStatus == InitilizeStatus::Initilizing)
        ShowDebugLog("Already started by a sibling service.");
    else if (VendorStartup::SiblingInitilizing(VendorWrapper::RemoteConfig))
        ShowDebugLog(
            "A sibling service is initialising: its success starts this one, or the next read retries.");
    InitializeRemoteConfig();
}

void RemoteConfigManager::LoadDefaultsFromScriptable() {
    // Entries put into the list before this point are dropped; those made through AddRemoteConfig
    // were also handed to the asset, which is read again below.
    defaultValue.clear();
    if (!scriptableObject) scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
    std::string added = "Added New Data\n";
    for (const DataType& entry : scriptableObject->RemoteConfig_Keys) {
        if (!IsLoadableKey(entry.Key)) continue;
        // The warning goes straight to the logger, so it does not depend on isDebugLog. The
        // repeated entry is still appended below: with A=1 and then A=2 the list holds both, and
        // FirstDefault answers 1. The pointer refers into defaultValue, so it must not be used
        // after the push_back, which may move the entries.
        if (const DataType* first = FirstDefault(entry.Key))
            // Authored data with a key twice is a mistake; the first entry is the default everywhere.
            Log().Warning("remote-configuration default '" + entry.Key + "' is registered twice: '" +
                          first->Value + "' stands, '" + entry.Value + "' is ignored");
        defaultValue.push_back(entry);
        added += entry.Key + " : " + entry.Value + "\n";
    }
    ShowDebugLog(added);
}

void RemoteConfigManager::AddRemoteConfig(std::string_view key, std::string_view val) {
    // The service receives the list once per start, in OnSettingsApplied. A key registered after
    // that is known only here, and the reads fall back to this list for it.
    if (!FirstDefault(key)) defaultValue.push_back({std::string(key), std::string(val)});
    // The asset keeps the registration too, so a registration made before this manager starts (and
    // reloads its list from the asset) still counts.
    if (!scriptableObject) scriptableObject = std::make_shared<RemoteConfig_Scriptable>();
    scriptableObject->AddKey({std::string(key), std::string(val)});
}

void RemoteConfigManager::AddRemoteConfig(RemoteConfig_Key_Enum key, std::string_view val) {
    AddRemoteConfig(KeyName(key), val);
}

// Being initialised is not enough: while analytics or crash reporting is still initialising this
// answers false, and reads keep to the built-in defaults until that start has ended.
bool RemoteConfigManager::ServiceReady() const {
    return _isInitialized && AnalyticsManager::initilizeStatus != InitilizeStatus::Initilizing &&
           CrashReportManager::initilizeStatus != InitilizeStatus::Initilizing;
}

bool RemoteConfigManager::ShouldUseDefault() const {
    return !ServiceReady();
}

void RemoteConfigManager::InitializeRemoteConfig() {
    if (!VendorStartup::IsInternetConnection() || _isInitialized) return;
    if (VendorStartup::SiblingInitilizing(VendorWrapper::RemoteConfig)) return;
    if (VendorStartup::InFlightOrDone(VendorWrapper::RemoteConfig)) return;
    ShowDebugLog("Initilizing...");
    // The callbacks may run after this object is gone, so they hold a Ref and test it instead of
    // capturing the bare pointer.
    Ref<RemoteConfigManager> self(this);
    VendorStartup::CheckDependencies(
        VendorWrapper::RemoteConfig,
        {[self](const std::string& status) {
             if (self)
                 self->ShowDebugLog("Could not resolve all Remote Config dependencies: " + status,
                                    LogType::Error);
         },
         [self](const std::string& what) {
             if (self) self->ShowDebugLog(what, LogType::Error);
         }});
}

void RemoteConfigManager::InitilizedSuccess() {
    // Once is enough: a sibling's success and this manager's own may both arrive.
    if (_isInitialized || successInFlight) return;
    successInFlight = true;
    // In flight from here, so a read meanwhile does not start a second check (and a second fetch).
    initilizeStatus = InitilizeStatus::Initilizing;
    ServiceTask<Unit> settings;
    // The call can throw before there is a task to continue. That case is caught here, while a
    // task that ends in failure is seen by OnSettingsApplied; both lead to FailStart.
    try {
        settings = VendorServices::RemoteConfig().SetConfigSettings(ConfigSettings{0, 0});
    } catch (const std::exception& e) {
        FailStart(std::string("ERROR : ConfigSettings failed: ") + e.what());
        return;
    }
    ContinueStartStep(settings, &RemoteConfigManager::OnSettingsApplied, "ERROR : ConfigSettings failed: ");
}

// Both start steps pass through here, so each has the same two endings: `next` receives the ended
// task, successful or not, and the second callback handles a service that never answers. `next`
// must therefore check the task's result itself.
void RemoteConfigManager::ContinueStartStep(const ServiceTask<Unit>& step,
                                            void (RemoteConfigManager::*next)(const ServiceTask<Unit>&),
                                            const char* failure) {
    Ref<RemoteConfigManager> self(this);
    // A manager gone before its step ends leaves a failed start behind, not one in flight.
    ContinueWithinDeadline<Unit>(
        step,
        [self, next](const ServiceTask<Unit>& ended) {
            if (self)
                (self.get()->*next)(ended);
            else
                initilizeStatus = InitilizeStatus::Failed;
        },
        [self, failure] {
            if (self)
                self->FailStart(std::string(failure) + "no answer in 30 s");
            else
                initilizeStatus = InitilizeStatus::Failed;
        });
}

void RemoteConfigManager::OnSettingsApplied(const ServiceTask<Unit>& task) {
    if (!task.IsCompletedSuccessfully()) {
        FailStart("ERROR : ConfigSettings failed: " + task.Exception());
        return;
    }
    ServiceTask<Unit> defaults;
    try {
        defaults = VendorServices::RemoteConfig().SetDefaults(ServiceDefaults());
    } catch (const std::exception& e) {
        FailStart(std::string("ERROR : SetDefaults failed: ") + e.what());
        return;
    }
    ContinueStartStep(defaults, &RemoteConfigManager::OnDefaultsApplied, "ERROR : SetDefaults failed: ");
}

void RemoteConfigManager::OnDefaultsApplied(const ServiceTask<Unit>& task) {
    if (!task.IsCompletedSuccessfully()) {
        FailStart("ERROR : SetDefaults failed: " + task.Exception());
        return;
    }
    // The flags must be set before the coroutine is started, because FetchRemoteConfigValues
    // returns at once unless _isInitialized is true.
    successInFlight = false;
    _isInitialized = true;
    initilizeStatus = InitilizeStatus::Initilized;
    ShowDebugLog("Initilized Successful.");
    StartCoroutine("FetchAfterDelay", FetchAfterDelay());
}

void RemoteConfigManager::FailStart(const std::string& message) {
    // Failed rather than left initialising, so the next read may start the chain again.
    ShowDebugLog(message, LogType::Error);
    // Both fields have to change: with successInFlight left true, the next InitilizedSuccess would
    // return at its first check and the retry would never get past it.
    successInFlight = false;
    initilizeStatus = InitilizeStatus::Failed;
}

std::map<std::string, std::string> RemoteConfigManager::ServiceDefaults() const {
    // One value per key, the first entry's, so a key answers the same before and after readiness.
    std::map<std::string, std::string> defaults;
    // AddRemoteConfig accepts an empty key, unlike the asset loader, so it is filtered out here.
    // emplace leaves a key that is already in the map alone: A=1 followed by A=2 sends 1.
    for (const DataType& entry : defaultValue)
        if (!entry.Key.empty()) defaults.emplace(entry.Key, entry.Value);
    return defaults;
}

Routine RemoteConfigManager::FetchAfterDelay() {
    co_await WaitForSecondsRealtime(0.3f);
    FetchRemoteConfigValues();
}

void RemoteConfigManager::FetchRemoteConfigValues() {
    // There is one fetch in a run.
    if (!_isInitialized || fetchRequested) return;
    // Set before the connection check and the call, so an offline attempt or an exception also
    // uses up the run's only fetch.
    fetchRequested = true;
    // Offline the fetch could only fail, and there is no second one: the defaults stand for this run.
    if (!VendorStartup::IsInternetConnection()) {
        ShowDebugLog("No internet connection: no fetch in this run, the defaults stand.");
        return;
    }
    ShowDebugLog("Fetching remote values...");
    ServiceTask<Unit> fetch;
    try {
        fetch = VendorServices::RemoteConfig().Fetch(0.0);
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception on FetchRemoteConfigValues(), Error : ") + e.what(),
                     LogType::Error);
        return;
    }
    Ref<RemoteConfigManager> self(this);
    fetch.ContinueWithOnMainThread([self](const ServiceTask<Unit>& task) {
        if (self) self->FetchComplete(task);
    });
}

void RemoteConfigManager::FetchComplete(const ServiceTask<Unit>& fetchTask) {
    // After a failed fetch nothing is activated and neither event is raised, so listeners must not
    // count on being called in every run.
    if (!fetchTask.IsCompletedSuccessfully()) {
        ShowDebugLog("Fetch failed: " + fetchTask.Exception(), LogType::Error);
        return;
    }
    ShowDebugLog("Fetch completed: activating the fetched values.");
    try {
        Ref<RemoteConfigManager> self(this);
        VendorServices::RemoteConfig().Activate().ContinueWithOnMainThread(
            [self](const ServiceTask<bool>& task) {
                if (self) self->OnActivated(task);
            });
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Exception on FetchComplete(), Error : ") + e.what(), LogType::Error);
    }
}

void RemoteConfigManager::OnActivated(const ServiceTask<bool>& task) {
    // Only completion is checked. The bool the task carries is not read, so the events follow a
    // completed activation whatever it answered.
    if (!task.IsCompletedSuccessfully()) {
        ShowDebugLog("Failed to activate fetched Remote Config values.", LogType::Error);
        return;
    }
    StartCoroutine("TriggerSuccessEvents", TriggerSuccessEvents());
}

Routine RemoteConfigManager::TriggerSuccessEvents() {
    // Game time: the listeners (ads, attribution, marketing) run once the game is really going.
    co_await WaitForSeconds(0.1f);
    onInitilizedEvent.Raise("RemoteConfigManager.onInitilizedEvent");
    // Together with the wait above, onInitilizedEvent comes after about 0.1 s of game time and
    // FetchCompleteEvent after about 0.3 s. The fetched flag is set after the second event, so a
    // handler that calls IsRemoteValueFetched while being told still gets false on this manager.
    co_await WaitForSeconds(0.1f);
    co_await WaitForSeconds(0.1f);
    FetchCompleteEvent().Raise("RemoteConfigManager.FetchCompleteEvent");
    _isRemoteValueFetched = true;
    ShowDebugLog("Remote Config Fetched Successfully...");
    DebugAllRemoteValues();
}

void RemoteConfigManager::DebugAllRemoteValues() {
    if (!isDebugLog) return;
    std::string text = "__Remote All Data__\n\n";
    int number = 1;
    // Passing false keeps each read from writing a line of its own. The list drives the loop, so a
    // value that exists only in the service is not shown, and a key listed twice appears twice
    // with the same value.
    for (const DataType& entry : defaultValue)
        text +=
            std::to_string(number++) + ".\n" + entry.Key + "\n" + GetRemoteConfig(entry.Key, false) + "\n\n";
    ShowDebugLog(text);
}

// The switch covers errors too: with isDebugLog off, the failures reported through this method
// leave no line.
void RemoteConfigManager::ShowDebugLog(std::string_view message, LogType logType) const {
    if (isDebugLog) WriteServiceLog(Log(), logType, message);
}
