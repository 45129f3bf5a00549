#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/ConcurrentCallbacks.h"
#include "platform/services/RemoteConfigValues.h"
#include "platform/services/VendorServices.h"

/// How a scripted asynchronous step of a vendor service goes.
enum class StepOutcome {
    Ok,              ///< ends with its result
    Faulted,         ///< ends with a fault
    Canceled,        ///< ends cancelled
    NeverCompletes,  ///< never ends
    ThrowsOnStart,   ///< the call itself throws
};

/// The outcome's name, for messages.
const char* StepOutcomeName(StepOutcome outcome);

/// The asynchronous steps a test can script.
enum class ScriptedStep { DependencyCheck, ConfigSettings, Defaults, Fetch, Activate };

/// One step's script.
struct StepScript {
    /// How the step ends.
    StepOutcome outcome = StepOutcome::Ok;
    /// Real seconds before it ends (0: it has ended when the call returns).
    double latency = 0.0;
    /// End it from a worker thread, as the real services do.
    bool fromWorkerThread = false;
    /// The fault's text (Faulted) or the thrown message (ThrowsOnStart).
    std::string error = "scripted fault";
    /// End it from a thread of its own that nobody waits for, so the answer lands while frames run (the
    /// latency is then the wait before that thread starts).
    bool concurrent = false;
};

/// One call a game made of the scripted services, with when it was made.
struct ServiceCall {
    /// The service method: "CheckAndFixDependencies", "SetDefaults", "LogEvent", "Log", ...
    std::string method;
    /// What it was given, as text ("LevelStart Level=3" for an event with one parameter).
    std::string detail;
    /// The engine's real-time and game-time clocks and frame count at the call.
    double realtime = 0.0;
    double time = 0.0;
    std::int64_t frame = 0;
};

/// Stand-ins of the vendor's services for tests: every asynchronous step ends as scripted, and every
/// call is recorded. Steps not scripted end at once with their result.
class ScriptedVendor : public std::enable_shared_from_this<ScriptedVendor> {
public:
    /// Makes a scripted vendor and installs its services as the ones the game calls.
    static std::shared_ptr<ScriptedVendor> Install();
    /// The four services, bound to this vendor.
    VendorServiceSet Services();

    /// Every later call of `step` follows `script` (after any one-off scripts).
    void Script(ScriptedStep step, StepScript script);
    /// The next call of `step` follows `script`; one-off scripts are used in the order given.
    void ScriptOnce(ScriptedStep step, StepScript script);
    /// The script the next call of `step` gets (and uses up a one-off script).
    StepScript TakeScript(ScriptedStep step);

    /// What a check that ends with its result answers (Available unless set).
    void SetDependencyResult(DependencyStatus status);
    /// What a check that ends with its result answers now.
    DependencyStatus DependencyResult() const;
    /// The values a fetch brings from the "server".
    void SetRemoteValues(std::map<std::string, std::string> values);
    /// The values a fetch would bring now.
    std::map<std::string, std::string> RemoteValues() const;
    /// Makes value reads throw.
    void SetThrowOnValueRead(bool value);
    /// Makes every analytics call throw.
    void SetThrowOnAnalytics(bool value);
    /// Makes every crash-report call throw.
    void SetThrowOnCrashReports(bool value);
    /// Whether value reads throw.
    bool ThrowOnValueRead() const;
    /// Whether analytics calls throw.
    bool ThrowOnAnalytics() const;
    /// Whether crash-report calls throw.
    bool ThrowOnCrashReports() const;

    /// The values the scripted remote-configuration service holds.
    RemoteConfigValues& Values() { return values; }
    /// The threads of the concurrent answers (joined when the vendor goes away).
    const std::shared_ptr<ConcurrentCallbacks>& Concurrent() const { return concurrent; }

    ScriptedVendor() = default;
    ~ScriptedVendor();
    ScriptedVendor(const ScriptedVendor&) = delete;
    ScriptedVendor& operator=(const ScriptedVendor&) = delete;

    /// Records a call (the scripted services do this for every call).
    void Record(std::string_view method, std::string detail);
    /// Every call so far, in order.
    std::vector<ServiceCall> Calls() const;
    /// The calls of one method, in order.
    std::vector<ServiceCall> CallsOf(std::string_view method) const;
    /// How many calls of one method were made.
    std::size_t CountOf(std::string_view method) const;

private:
    mutable std::mutex mutex;
    std::map<ScriptedStep, std::deque<StepScript>> once;
    std::map<ScriptedStep, StepScript> standing;
    DependencyStatus dependencyResult = DependencyStatus::Available;
    std::map<std::string, std::string> remoteValues;
    bool throwOnValueRead = false;
    bool throwOnAnalytics = false;
    bool throwOnCrashReports = false;
    CallLog<ServiceCall> calls;
    RemoteConfigValues values;
    std::shared_ptr<ConcurrentCallbacks> concurrent = std::make_shared<ConcurrentCallbacks>();
};
