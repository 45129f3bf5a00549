/*
 * Stands in for the vendor services: calls are logged and answered as a test has scripted them.
 * Install creates the vendor and registers four small service objects that share ownership of it.
 * Calls that return a task go through RunStep, which takes a script, records the call and ends the
 * task with a value, a fault or a cancellation. The other calls finish on the spot, and value
 * reads, analytics and crash reports can be made to throw by flags. Scripts, results and flags sit
 * behind one mutex, because answers may run on other threads.
 */
#include "platform/services/ScriptedVendor.h"

#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/services/ConfigText.h"
#include "platform/services/MainThreadExecutor.h"
#include "platform/time/Time.h"

namespace {
using VendorRef = std::shared_ptr<ScriptedVendor>;

// Starts a scripted step: records it, then ends the task as its script says, at once or after its
// latency, on the main thread or a worker.
template <class T>
ServiceTask<T> RunStep(ScriptedVendor& vendor, ScriptedStep step, std::string_view method, std::string detail,
                       std::function<T()> result) {
    // Taking the script first uses up a one-time script even when the step then throws. Recording
    // comes before the throw, so a failed start still shows in the call log.
    StepScript script = vendor.TakeScript(step);
    vendor.Record(method, std::move(detail));
    if (script.outcome == StepOutcome::ThrowsOnStart) throw std::runtime_error(script.error);
    TaskCompletionSource<T> source;
    // The latency and thread settings of the script play no part here, since nothing is ever
    // posted to end the task.
    if (script.outcome == StepOutcome::NeverCompletes) return source.Task();
    // The result is computed when the step ends, not when it starts, and only for Ok. A faulted or
    // cancelled step therefore leaves the vendor's values as they were.
    auto finish = [source, script, result = std::move(result)] {
        if (script.outcome == StepOutcome::Ok)
            source.TrySetResult(result());
        else if (script.outcome == StepOutcome::Faulted)
            source.TrySetException(script.error);
        else
            source.TrySetCanceled();
    };
    // Concurrent wins over worker when both are set. The worker is joined at once, so its answer
    // comes from another thread yet is complete before this returns; a concurrent answer may land
    // later. The shared thread holder is captured because this may run long after RunStep has
    // returned.
    auto deliver = [finish, worker = script.fromWorkerThread, concurrent = script.concurrent,
                    threads = vendor.Concurrent()] {
        if (concurrent)
            threads->Run(finish);
        else if (worker)
            std::thread(finish).join();
        else
            finish();
    };
    // With latency 0.5 the delivery is posted for half a second of real time later, and only then
    // is the thread chosen. With 0 and no concurrency, the task has already ended when the caller
    // receives it.
    if (script.latency > 0.0)
        MainThreadExecutor::PostAfterRealtime(script.latency, deliver);
    else
        deliver();
    return source.Task();
}

void ThrowIf(bool condition, const char* what) {
    if (condition) throw std::runtime_error(what);
}

class ScriptedDependencies : public DependencyService {
public:
    explicit ScriptedDependencies(VendorRef vendor) : vendor(std::move(vendor)) {}
    ServiceTask<DependencyStatus> CheckAndFixDependencies() override {
        // The answer may run after this service object is gone, so it captures its own reference
        // to the vendor instead of this.
        VendorRef v = vendor;
        return RunStep<DependencyStatus>(*vendor, ScriptedStep::DependencyCheck, "CheckAndFixDependencies",
                                         {}, [v] { return v->DependencyResult(); });
    }
    // Takes no script and has no throw flag; the call is only recorded.
    void TouchDefaultApp() override { vendor->Record("TouchDefaultApp", {}); }

private:
    VendorRef vendor;
};

class ScriptedRemoteConfig : public RemoteConfigService {
public:
    explicit ScriptedRemoteConfig(VendorRef vendor) : vendor(std::move(vendor)) {}
    ServiceTask<Unit> SetConfigSettings(const ConfigSettings& settings) override {
        std::string detail = "timeout=" + std::to_string(settings.fetchTimeoutInMilliseconds) +
                             " interval=" + std::to_string(settings.minimumFetchIntervalInMilliseconds);
        return RunStep<Unit>(*vendor, ScriptedStep::ConfigSettings, "SetConfigSettings", detail,
                             [] { return Unit{}; });
    }
    ServiceTask<Unit> SetDefaults(std::map<std::string, std::string> defaults) override {
        // The size has to be read before the map is moved from below.
        std::string detail = std::to_string(defaults.size()) + " keys";
        VendorRef v = vendor;
        // std::function copies what it holds, and RunStep copies the closure again; sharing the
        // map keeps those copies cheap.
        auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(defaults));
        return RunStep<Unit>(*vendor, ScriptedStep::Defaults, "SetDefaults", detail, [v, shared] {
            v->Values().SetDefaults(*shared);
            return Unit{};
        });
    }
    // The expiry is only recorded: each successful fetch hands over the remote values, however
    // recent the last one was. They are read at completion, so values a test sets during the
    // latency are the ones fetched.
    ServiceTask<Unit> Fetch(double cacheExpirySeconds) override {
        VendorRef v = vendor;
        return RunStep<Unit>(*vendor, ScriptedStep::Fetch, "Fetch",
                             "expiry=" + ConfigText::FromDouble(cacheExpirySeconds), [v] {
                                 v->Values().SetFetched(v->RemoteValues());
                                 return Unit{};
                             });
    }
    ServiceTask<bool> Activate() override {
        VendorRef v = vendor;
        return RunStep<bool>(*vendor, ScriptedStep::Activate, "Activate", {},
                             [v] { return v->Values().Activate(); });
    }
    // Answers at once, without a script. The read is recorded before the throw, so failed reads
    // count too.
    ConfigValue GetValue(std::string_view key) const override {
        vendor->Record("GetValue", std::string(key));
        ThrowIf(vendor->ThrowOnValueRead(), "scripted value read failure");
        return vendor->Values().Get(key);
    }

private:
    VendorRef vendor;
};

class ScriptedAnalytics : public AnalyticsService {
public:
    explicit ScriptedAnalytics(VendorRef vendor) : vendor(std::move(vendor)) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        Call("SetAnalyticsCollectionEnabled", enabled ? "true" : "false");
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        Call("SetUserProperty", std::string(name) + "=" + std::string(value));
    }
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override {
        Call("SetSessionTimeoutDuration", std::to_string(timeout.count()) + " ms");
    }
    void LogEvent(std::string_view name) override { Call("LogEvent", std::string(name)); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        Call("LogEvent", std::string(name) + " " + std::string(parameter) + "=" + std::string(value));
    }
    void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) override {
        Call("LogEvent",
             std::string(name) + " " + std::string(parameter) + "=" + ConfigText::FromLong(value));
    }
    void LogEvent(std::string_view name, std::string_view parameter, double value) override {
        Call("LogEvent",
             std::string(name) + " " + std::string(parameter) + "=" + ConfigText::FromDouble(value));
    }
    // Pairs follow the name in span order, each after a space, as in "level_end result=win
    // mode=hard". An empty span leaves just the name.
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
        std::string detail(name);
        for (const AnalyticsParameter& p : parameters)
            detail += " " + p.Name() + "=" + p.ValueText();
        Call("LogEvent", detail);
    }

private:
    // All analytics calls pass through here, so the flag affects each of them, and a call that
    // throws is already in the log.
    void Call(std::string_view method, std::string detail) {
        vendor->Record(method, std::move(detail));
        ThrowIf(vendor->ThrowOnAnalytics(), "scripted analytics failure");
    }
    VendorRef vendor;
};

class ScriptedCrashReports : public CrashReportService {
public:
    explicit ScriptedCrashReports(VendorRef vendor) : vendor(std::move(vendor)) {}
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override {
        Call("SetReportUncaughtExceptionsAsFatal", fatal ? "true" : "false");
    }
    void Log(std::string_view message) override { Call("Log", std::string(message)); }
    void LogException(std::string_view what) override { Call("LogException", std::string(what)); }

private:
    // Same order as for analytics but with its own flag, so one service can fail while the other
    // works.
    void Call(std::string_view method, std::string detail) {
        vendor->Record(method, std::move(detail));
        ThrowIf(vendor->ThrowOnCrashReports(), "scripted crash-report failure");
    }
    VendorRef vendor;
};
}  // namespace

const char* StepOutcomeName(StepOutcome outcome) {
    switch (outcome) {
        case StepOutcome::Ok:
            return "ok";
        case StepOutcome::Faulted:
            return "faulted";
        case StepOutcome::Canceled:
            return "cancelled";
        case StepOutcome::NeverCompletes:
            return "never completes";
        case StepOutcome::ThrowsOnStart:
            return "throws on start";
    }
    // Reached only by a value outside the listed enumerators; a new outcome needs its own case
    // above.
    return "?";
}

ScriptedVendor::~ScriptedVendor() {
    // Answers still on their way touch this vendor's values: they end before it does.
    concurrent->WaitIdle();
}

std::shared_ptr<ScriptedVendor> ScriptedVendor::Install() {
    auto vendor = std::make_shared<ScriptedVendor>();
    VendorServices::Install(vendor->Services());
    return vendor;
}

VendorServiceSet ScriptedVendor::Services() {
    // Throws std::bad_weak_ptr unless a shared_ptr already owns the vendor, which is why Install
    // uses make_shared. The returned services then keep the vendor alive.
    VendorRef self = shared_from_this();
    return {std::make_shared<ScriptedDependencies>(self), std::make_shared<ScriptedRemoteConfig>(self),
            std::make_shared<ScriptedAnalytics>(self), std::make_shared<ScriptedCrashReports>(self)};
}

// Replaces the step's earlier standing script, which serves any number of calls; queued one-time
// scripts still go first.
void ScriptedVendor::Script(ScriptedStep step, StepScript script) {
    std::lock_guard lock(mutex);
    standing[step] = std::move(script);
}

void ScriptedVendor::ScriptOnce(ScriptedStep step, StepScript script) {
    std::lock_guard lock(mutex);
    once[step].push_back(std::move(script));
}

// Looks in the one-time queue, then at the standing script, then falls back to a default
// StepScript. With one Faulted queued for Fetch and a standing Ok, the first Fetch faults and
// later ones succeed. Each call may consume an entry, so call it once per started step.
StepScript ScriptedVendor::TakeScript(ScriptedStep step) {
    std::lock_guard lock(mutex);
    // A used-up queue stays in the map, so finding the step is not enough: front on an empty queue
    // would be undefined.
    if (auto it = once.find(step); it != once.end() && !it->second.empty()) {
        StepScript script = std::move(it->second.front());
        it->second.pop_front();
        return script;
    }
    if (auto it = standing.find(step); it != standing.end()) return it->second;
    return {};
}

void ScriptedVendor::SetDependencyResult(DependencyStatus status) {
    std::lock_guard lock(mutex);
    dependencyResult = status;
}

DependencyStatus ScriptedVendor::DependencyResult() const {
    std::lock_guard lock(mutex);
    return dependencyResult;
}

void ScriptedVendor::SetRemoteValues(std::map<std::string, std::string> valuesToServe) {
    std::lock_guard lock(mutex);
    remoteValues = std::move(valuesToServe);
}

// Returns a copy made under the lock, so a fetch ending on a worker can use it while a test sets
// new values.
std::map<std::string, std::string> ScriptedVendor::RemoteValues() const {
    std::lock_guard lock(mutex);
    return remoteValues;
}

// The flag stays in force for every later read until it is set back to false.
void ScriptedVendor::SetThrowOnValueRead(bool value) {
    std::lock_guard lock(mutex);
    throwOnValueRead = value;
}
void ScriptedVendor::SetThrowOnAnalytics(bool value) {
    std::lock_guard lock(mutex);
    throwOnAnalytics = value;
}
void ScriptedVendor::SetThrowOnCrashReports(bool value) {
    std::lock_guard lock(mutex);
    throwOnCrashReports = value;
}
bool ScriptedVendor::ThrowOnValueRead() const {
    std::lock_guard lock(mutex);
    return throwOnValueRead;
}
bool ScriptedVendor::ThrowOnAnalytics() const {
    std::lock_guard lock(mutex);
    return throwOnAnalytics;
}
bool ScriptedVendor::ThrowOnCrashReports() const {
    std::lock_guard lock(mutex);
    return throwOnCrashReports;
}

// The services call this as a call starts, before any scripted failure, so the times are those of
// the start and not of the answer.
void ScriptedVendor::Record(std::string_view method, std::string detail) {
    // Time is read on the main thread only: calls come from the game, never from a worker.
    ServiceCall call{std::string(method), std::move(detail), Time::realtimeSinceStartupAsDouble,
                     Time::timeAsDouble, Time::frameCount};
    calls.Add(std::move(call));
}

std::vector<ServiceCall> ScriptedVendor::Calls() const {
    return calls.All();
}

std::vector<ServiceCall> ScriptedVendor::CallsOf(std::string_view method) const {
    return calls.Of(method);
}

// Overloads share one name: "LogEvent" counts events with and without parameters together.
std::size_t ScriptedVendor::CountOf(std::string_view method) const {
    return calls.CountOf(method);
}
