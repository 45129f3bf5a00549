/*
 * Passes game events to the analytics service and holds them in three static lists while it is not
 * ready. A send made too early queues its event and asks for a start through VendorStartup;
 * InitilizedSuccess completes that start, sets the flag that Ready tests and flushes the lists.
 * Later flushes follow a direct send or come from Update on the frame Ready turns true. The static
 * state is shared by all instances, and exceptions from the service are caught before they reach
 * the game code that sends.
 */
#include "foundation/services/AnalyticsManager.h"

#include <chrono>
#include <exception>

#include "foundation/services/CrashReportManager.h"
#include "foundation/services/LogType.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/ServiceDebugLog.h"
#include "foundation/services/ServiceStatics.h"
#include "foundation/services/VendorStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/services/VendorServices.h"

Ref<AnalyticsManager> AnalyticsManager::instance;
InitilizeStatus AnalyticsManager::initilizeStatus = InitilizeStatus::None;
std::vector<std::string> AnalyticsManager::pendingEventList;
std::vector<AnalyticsManager::EventWithParameter> AnalyticsManager::pendingEventWithParameterList;
std::vector<AnalyticsManager::EventWithDictionary> AnalyticsManager::pendingEventWithDictionary;
bool AnalyticsManager::isInitialized = false;
// One count for all three lists together, so the warnings report the total and not the drops of a
// single list.
std::size_t AnalyticsManager::droppedPendingEvents = 0;

namespace {
const Logger& Logs() {
    static const Logger logger("Analytics Log", "36");
    return logger;
}

// The sign-up method the game reports: players never sign up, they play on their device.
constexpr const char* kSignUpMethod = "Device";
constexpr std::chrono::minutes kSessionTimeout{45};
// A drop is reported at the first and then at every this many, so a service that never comes cannot fill
// the log either.
constexpr std::size_t kDropReportEvery = 100;

std::vector<AnalyticsParameter> ToParameters(const EventDictionary& dictionary) {
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary)
        parameters.push_back(AnalyticsParameter::String(key, EventValueText(value)));
    return parameters;
}

std::string Describe(std::string_view name, const EventDictionary& dictionary) {
    std::string text = "EventName: " + std::string(name);
    for (const auto& [key, value] : dictionary)
        text += "\nParameterKey: " + key + ", ParameterValue: " + EventValueText(value);
    return text;
}

// Sends each queued event in order and drops what went out; a failing send leaves the rest queued for a
// later flush.
template <class Item, class Send>
void SendAll(std::vector<Item>& list, Send send) {
    // Counts the events that went out. If the fourth send throws, sent is 3: the first three are
    // erased and the failed one is at the front for the next flush, so nothing already delivered
    // is sent twice.
    std::size_t sent = 0;
    try {
        for (; sent < list.size(); ++sent)
            send(list[sent]);
    } catch (...) {
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(sent));
        // Passed on so that SendPendingListEvent stops here and leaves the lists after this one
        // untouched.
        throw;
    }
    list.clear();
}
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() {
    return FindSurvivingInstance(instance);
}

bool AnalyticsManager::IsInitialized() {
    return isInitialized;
}

void AnalyticsManager::ResetStatics() {
    instance = nullptr;
    initilizeStatus = InitilizeStatus::None;
    isInitialized = false;
    pendingEventList.clear();
    pendingEventWithParameterList.clear();
    pendingEventWithDictionary.clear();
    droppedPendingEvents = 0;
}

template <class Item>
void AnalyticsManager::KeepPending(std::vector<Item>& list, Item item) {
    // With 200 events waiting, the oldest is removed before the new one is added, so the list
    // stays at 200.
    if (list.size() >= kPendingLimit) {
        list.erase(list.begin());
        // The test uses the count before the increment, the message the count after it: with a
        // step of 100, the drops numbered 1, 101 and 201 are logged.
        if (droppedPendingEvents++ % kDropReportEvery == 0)
            Logs().Warning("analytics is not ready: " + std::to_string(droppedPendingEvents) +
                           " waiting event(s) dropped so far, oldest first");
    }
    list.push_back(std::move(item));
}

bool AnalyticsManager::AnyPending() {
    return !pendingEventList.empty() || !pendingEventWithParameterList.empty() ||
           !pendingEventWithDictionary.empty();
}

void AnalyticsManager::Update() {
    // On the frame the service becomes ready only: a service that throws is not retried every frame.
    const bool ready = Ready();
    const bool becameReady = ready && !wasReady;
    // Follows Ready in both directions. If a sibling starts again and Ready falls back to false,
    // the next rise triggers another flush.
    wasReady = ready;
    if (!becameReady || !AnyPending()) return;
    try {
        SendPendingListEvent();
    } catch (...) {
        // What did not go out stays queued for the next send.
    }
}

const MessageTable& AnalyticsManager::Messages() const {
    // Extends the base class's table. The name is the string that InitilizedSuccess passes to
    // Invoke, so the two have to change together.
    static const MessageTable table(
        Behaviour::Messages(),
        {MessageEntry::Of("OnInitilizedEventWithDelay", &AnalyticsManager::OnInitilizedEventWithDelay)});
    return table;
}

void AnalyticsManager::Awake() {
    ServiceStatics::EnsureRegistered();
    // The first wrapper to wake takes the static and survives scene loads; a later one is left as
    // it is and does not replace it.
    if (!instance) {
        instance = this;
        Object::DontDestroyOnLoad(gameObject());
    }
}

void AnalyticsManager::Start() {
    StartCoroutine("StartRoutine", StartRoutine());
}

Routine AnalyticsManager::StartRoutine() {
    // Turning the automatic start off stops just this routine; an early send can still start the
    // service through StartIfIdle.
    if (!isAutoInitilized) co_return;
    if (isStartingInitilizeDelay) co_await WaitForSecondsRealtime(startingDelay);
    ShowDebugLog("Auto start");
    // This check only explains the delay in the log. InitilizeAnalytics tests the connection again
    // and returns when offline, and a later send then makes the next attempt.
    if (!VendorStartup::IsInternetConnection())
        ShowDebugLog("No internet connection: events are kept until the device is online.");
    InitilizeAnalytics();
}

// Only the Initilizing state of a sibling holds events back; one that failed or was not started
// does not block them.
bool AnalyticsManager::Ready() {
    // A sibling still starting means the vendor's services are not all up: hold events until they are.
    return isInitialized && RemoteConfigManager::initilizeStatus != InitilizeStatus::Initilizing &&
           CrashReportManager::initilizeStatus != InitilizeStatus::Initilizing;
}

void AnalyticsManager::Log(std::string_view msg) {
    if (AnalyticsManager* manager = instance.get()) manager->ShowDebugLog(msg);
}

// Does not test for idleness itself. It runs on each early send and relies on the guards in
// InitilizeAnalytics to turn repeated calls into no-ops.
void AnalyticsManager::StartIfIdle() {
    if (AnalyticsManager* manager = Instance()) manager->InitilizeAnalytics();
}

// When the service is ready, the new event goes out first and the waiting ones follow. If its own
// LogEvent throws, the event is not queued and this call flushes nothing.
void AnalyticsManager::SendAnalytics(std::string_view eventName) {
    try {
        if (!Ready()) {
            KeepPending(pendingEventList, std::string(eventName));
            StartIfIdle();
            return;
        }
        Log("EventName: " + std::string(eventName));
        VendorServices::Analytics().LogEvent(eventName);
        SendPendingListEvent();
    } catch (...) {
        // Analytics never fails a caller.
    }
}

void AnalyticsManager::SendAnalytics(std::string_view eventName, std::string_view parameterKey,
                                     std::string_view parameterValue) {
    try {
        if (!Ready()) {
            // The views are copied into strings because the caller's text may be gone by the time
            // the list is flushed.
            KeepPending(pendingEventWithParameterList,
                        EventWithParameter{std::string(eventName), std::string(parameterKey),
                                           std::string(parameterValue)});
            StartIfIdle();
            return;
        }
        Log("EventName: " + std::string(eventName) + "\nParameterKey: " + std::string(parameterKey) +
            ", ParameterValue: " + std::string(parameterValue));
        VendorServices::Analytics().LogEvent(eventName, parameterKey, parameterValue);
        SendPendingListEvent();
    } catch (...) {
    }
}

void AnalyticsManager::SendAnalytics(std::string_view eventName, const EventDictionary& dataCollection) {
    try {
        if (!Ready()) {
            // The dictionary is queued with its values; they are turned into text in
            // SendPendingListEvent, not here.
            KeepPending(pendingEventWithDictionary,
                        EventWithDictionary{std::string(eventName), dataCollection});
            StartIfIdle();
            return;
        }
        Log(Describe(eventName, dataCollection));
        std::vector<AnalyticsParameter> parameters = ToParameters(dataCollection);
        VendorServices::Analytics().LogEvent(eventName, parameters);
        SendPendingListEvent();
    } catch (...) {
    }
}

void AnalyticsManager::SendAnalytics(std::string_view eventName,
                                     std::span<const AnalyticsParameter> dataCollection) {
    try {
        if (!Ready()) {
            // The event is lost, but it still asks for a start, so later events may find the
            // service ready.
            StartIfIdle();  // dropped: its parameters were built for a service that was ready
            return;
        }
        Log("EventName: " + std::string(eventName) + "\nParameters cannot be shown for this event.");
        VendorServices::Analytics().LogEvent(eventName, dataCollection);
        SendPendingListEvent();
    } catch (...) {
    }
}

// Does not test Ready and lets exceptions out, so callers must do both; each one here wraps it in
// a try block. If the second list fails at its first event, the first list is already empty while
// the second and third remain complete.
void AnalyticsManager::SendPendingListEvent() {
    AnalyticsService& service = VendorServices::Analytics();
    SendAll(pendingEventList, [&](const std::string& name) { service.LogEvent(name); });
    SendAll(pendingEventWithParameterList, [&](const EventWithParameter& event) {
        service.LogEvent(event.eventName, event.parameterKey, event.parameterValue);
    });
    SendAll(pendingEventWithDictionary, [&](const EventWithDictionary& event) {
        std::vector<AnalyticsParameter> parameters = ToParameters(event.dictionary);
        service.LogEvent(event.eventName, parameters);
    });
}

void AnalyticsManager::InitilizeAnalytics() {
    try {
        // The three guards return without changing any state, so a call that comes too early or
        // offline costs nothing and the next early send tries again.
        if (VendorStartup::SiblingInitilizing(VendorWrapper::Analytics)) return;
        if (VendorStartup::InFlightOrDone(VendorWrapper::Analytics)) return;
        if (!VendorStartup::IsInternetConnection()) return;
        ShowDebugLog("Initilizing...");
        // The failure callback can run after this object is destroyed, so it holds a Ref and tests
        // it before logging. The static flag is cleared either way.
        Ref<AnalyticsManager> self(this);
        auto failed = [self](const std::string& why) {
            isInitialized = false;
            if (self) self->ShowDebugLog("Failed to Initilized\n" + why);
        };
        VendorStartup::CheckDependencies(VendorWrapper::Analytics, {failed, failed});
    } catch (...) {
    }
}

void AnalyticsManager::InitilizedSuccess() {
    // A repeated success would set the service up again and raise onInitilizedEvent a second time.
    // Both values must agree, so a start that failed before can still complete here.
    if (isInitialized && initilizeStatus == InitilizeStatus::Initilized) return;
    try {
        AnalyticsService& service = VendorServices::Analytics();
        service.SetAnalyticsCollectionEnabled(true);
        service.SetUserProperty("sign_up_method", kSignUpMethod);
        service.SetSessionTimeoutDuration(kSessionTimeout);
    } catch (const std::exception& e) {
        // A start that threw is a failed start, not one in flight for ever.
        ShowDebugLog(std::string("Failed to Initilized\n") + e.what());
        // Events stay queued after a failed start, since Ready remains false.
        isInitialized = false;
        initilizeStatus = InitilizeStatus::Failed;
        return;
    }
    isInitialized = true;
    ShowDebugLog("Initilized Successfull");
    initilizeStatus = InitilizeStatus::Initilized;
    try {
        // A failed flush does not undo the start: the status stays Initilized and the event below
        // is still scheduled. Update can try again when it first sees Ready true.
        SendPendingListEvent();
    } catch (...) {
        // What did not go out stays queued for the next send.
    }
    Invoke("OnInitilizedEventWithDelay", 0.3f);
}

void AnalyticsManager::OnInitilizedEventWithDelay() {
    onInitilizedEvent.Raise("AnalyticsManager.onInitilizedEvent");
}

void AnalyticsManager::ShowDebugLog(std::string_view msg) const {
    if (isDebugLog) WriteServiceLog(Logs(), LogType::msg, msg);
}
