/*
 * Brings the crash-report service up in stages. Start waits a short real-time delay,
 * InitializeCrashReports then makes sure that no sibling service is starting and that this one has
 * not started already, and passes on to the dependency check shared through VendorStartup.
 * InitilizedSuccess does the service's own set-up, settles the status and has the event raised a
 * little later. The status is static while _isInitialized belongs to the component, so the guards
 * look at both.
 */
#include "foundation/services/CrashReportManager.h"

#include <exception>
#include <string>

#include "foundation/services/ServiceDebugLog.h"
#include "foundation/services/ServiceStatics.h"
#include "foundation/services/VendorStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/services/VendorServices.h"

Ref<CrashReportManager> CrashReportManager::instance;
InitilizeStatus CrashReportManager::initilizeStatus = InitilizeStatus::None;

namespace {
const Logger& Logs() {
    static const Logger logger("CrashReport Log", "35");
    return logger;
}

// Game time: the retry waits while the game is paused, as the other timed calls of the game do.
constexpr float kRetrySeconds = 5.0f;
}  // namespace

CrashReportManager* CrashReportManager::Instance() {
    return FindSurvivingInstance(instance);
}

void CrashReportManager::ResetStatics() {
    instance = nullptr;
    initilizeStatus = InitilizeStatus::None;
}

// Invoke names its target by text, so both names used with it in this file are entered here, and
// the spelling must match exactly.
const MessageTable& CrashReportManager::Messages() const {
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("InitializeCrashReports", &CrashReportManager::InitializeCrashReports),
         MessageEntry::Of("OnInitilizedEventWithDelay", &CrashReportManager::OnInitilizedEventWithDelay)});
    return table;
}

void CrashReportManager::Awake() {
    ServiceStatics::EnsureRegistered();
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
    }
}

void CrashReportManager::Start() {
    // Awake skips this call when the static was already filled, so it is made here for every
    // wrapper that starts.
    Object::DontDestroyOnLoad(gameObject());
    StartCoroutine("StartRoutine", StartRoutine());
}

Routine CrashReportManager::StartRoutine() {
    if (!isAutoInitilized) co_return;
    if (isStartingDelay) co_await WaitForSecondsRealtime(startingDelay);
    ShowDebugLog("Auto start");
    InitializeCrashReports();
}

void CrashReportManager::InitializeCrashReports() {
    try {
        // Siblings are looked at before this wrapper's own state, so a call made meanwhile ends in
        // the retry and changes no status.
        if (VendorStartup::SiblingInitilizing(VendorWrapper::CrashReports)) {
            // One retry waiting at a time keeps the 5 s rhythm whoever calls.
            if (!IsInvoking("InitializeCrashReports")) {
                ShowDebugLog("A sibling service is initialising: trying again in 5 s.");
                Invoke("InitializeCrashReports", kRetrySeconds);
            }
            return;
        }
        if (VendorStartup::InFlightOrDone(VendorWrapper::CrashReports)) return;
        // After ResetStatics the status is None though this component may have finished its start;
        // the status is put right without a second start.
        if (_isInitialized) {
            initilizeStatus = InitilizeStatus::Initilized;
            return;
        }
        ShowDebugLog("Initilization Request Send");
        // The callbacks may run after this object is destroyed, so they hold a Ref and test it
        // before each use.
        Ref<CrashReportManager> self(this);
        VendorStartup::CheckDependencies(
            VendorWrapper::CrashReports,
            {[self](const std::string& status) {
                 if (self)
                     self->ShowDebugLog("Could not resolve all dependencies: " + status, LogType::Error);
             },
             [self](const std::string& what) {
                 if (self) self->ShowDebugLog(what, LogType::Error);
             }});
    } catch (const std::exception& e) {
        ShowDebugLog(e.what(), LogType::Error);
    }
}

void CrashReportManager::InitilizedSuccess() {
    if (_isInitialized) {
        initilizeStatus = InitilizeStatus::Initilized;
        return;
    }
    // Either call may throw; both share one try, so a half-done set-up leaves _isInitialized false
    // and the status Failed.
    try {
        VendorServices::Dependencies().TouchDefaultApp();
        VendorServices::CrashReports().SetReportUncaughtExceptionsAsFatal(true);
    } catch (const std::exception& e) {
        // A start that threw is a failed start, not one in flight for ever.
        ShowDebugLog(e.what(), LogType::Error);
        initilizeStatus = InitilizeStatus::Failed;
        return;
    }
    _isInitialized = true;
    ShowDebugLog("Initilized Successfully...");
    initilizeStatus = InitilizeStatus::Initilized;
    // Queued after the status is set, so a listener of the event already reads Initilized.
    Invoke("OnInitilizedEventWithDelay", 0.3f);
}

void CrashReportManager::OnInitilizedEventWithDelay() {
    onInitilizedEvent.Raise("CrashReportManager.onInitilizedEvent");
}

void CrashReportManager::ShowDebugLog(std::string_view message, LogType logType) const {
    if (isDebugLog) WriteServiceLog(Logs(), logType, message);
}
