/*
 * Replaces the four partner services with ones that record their calls and answer as scripted. The
 * service classes share ownership of one ScriptedPartners, which keeps the scripts, ad units and
 * callbacks under a single lock. Calls are recorded before they can throw, so a call scripted to
 * fail still counts. Answers go through Answer, which waits out the latency, and Deliver, which
 * picks the thread. Callbacks are copied out under the lock and run after its release, so they may
 * call back in.
 */
#include "platform/services/ScriptedPartners.h"

#include <stdexcept>
#include <utility>

#include "platform/services/ConfigText.h"
#include "platform/services/MainThreadExecutor.h"
#include "platform/services/WorkerThread.h"
#include "platform/time/Time.h"

namespace {
using Recorder = std::shared_ptr<ScriptedPartners>;

// Each pair brings its own leading space, so the text can follow a name directly: win with level 3
// gives "win level=3", and no parameters add nothing.
std::string Describe(const AttributionParameters& parameters) {
    std::string text;
    for (const auto& [key, value] : parameters)
        text += " " + key + "=" + value;
    return text;
}

std::string Describe(const MarketingProperties& properties) {
    std::string text;
    for (const auto& [key, value] : properties)
        text += " " + key + "=" + MarketingValueText(value);
    return text;
}

class ScriptedAttribution : public AttributionService {
public:
    explicit ScriptedAttribution(Recorder recorder) : recorder(std::move(recorder)) {}
    void SetIsDebug(bool debug) override { recorder->Record("SetIsDebug", debug ? "true" : "false"); }
    void SetOutOfStore(std::string_view storeName) override {
        recorder->Record("SetOutOfStore", std::string(storeName));
    }
    void InitSDK(std::string_view devKey, std::string_view appId,
                 std::shared_ptr<ConversionDataListener> listener) override {
        // The record holds the key's length in place of the key, so four characters appear as
        // "key=4 characters"; the key itself is read back through GivenDevKey.
        recorder->Record("InitSDK", "key=" + std::to_string(devKey.size()) + " characters app=" +
                                        std::string(appId) + " listener=" + (listener ? "yes" : "no"));
        recorder->KeepAttribution(std::string(devKey), std::move(listener));
    }
    void StartSDK() override { recorder->Record("StartSDK", {}); }
    void SendEvent(std::string_view eventName, const AttributionParameters& parameters) override {
        recorder->Record("SendEvent", std::string(eventName) + Describe(parameters));
        recorder->ThrowIfSet("attribution");
    }
    void LogAdRevenue(const AttributionAdRevenue& revenue, const AttributionParameters& parameters) override {
        recorder->Record("LogAdRevenue", revenue.monetizationNetwork + " " +
                                             AttributionMediationNetworkName(revenue.mediationNetwork) + " " +
                                             revenue.currencyIso4217Code + " " +
                                             ConfigText::FromDouble(revenue.eventRevenue) +
                                             Describe(parameters));
        recorder->ThrowIfSet("attribution");
    }
    void Log(std::string_view tag, std::string_view message) override {
        recorder->Record("Log", std::string(tag) + std::string(message));
    }

private:
    Recorder recorder;
};

class ScriptedMarketing : public MarketingService {
public:
    explicit ScriptedMarketing(Recorder recorder) : recorder(std::move(recorder)) {}
    void Initialize(const MarketingConfig& config, MarketingInitCompletion completion) override {
        recorder->Record("Initialize", std::string("logLevel=") + MarketingLogLevelName(config.logLevel) +
                                           " debugMode=" + (config.debugMode ? "true" : "false"));
        ScriptedPartners::MarketingInitScript script = recorder->TakeMarketingInit();
        // The completion is kept unanswered, so CompleteMarketingInit can answer it at a moment
        // the test chooses.
        if (script.neverCompletes) {
            recorder->KeepMarketing(config, std::move(completion));
            return;
        }
        // The configuration is kept before the answer goes out, so a completion that runs at once
        // can already read it. The null completion also clears one held from an earlier
        // Initialize.
        recorder->KeepMarketing(config, nullptr);
        recorder->Answer(script.latency, [completion, script] {
            if (completion) completion(script.success, script.code, script.message);
        });
    }
    void TrackEvent(const MarketingEvent& event) override {
        recorder->Record("TrackEvent", event.ToString());
        recorder->ThrowIfSet("marketing");
    }
    void TrackAdRevenue(const MarketingAdRevenueEvent& event) override {
        recorder->Record("TrackAdRevenue", "id=" + event.eventId + Describe(event.data));
        recorder->ThrowIfSet("marketing");
    }

private:
    Recorder recorder;
};

class ScriptedStoreReview : public StoreReviewService {
public:
    explicit ScriptedStoreReview(Recorder recorder) : recorder(std::move(recorder)) {}
    ServiceTask<ReviewFlowResult> RequestReviewFlow() override {
        recorder->Record("RequestReviewFlow", {});
        // Throwing comes before TakeReview, so a failed call leaves the scripted answers for the
        // next one.
        recorder->ThrowIfSet("review");
        ScriptedPartners::ReviewScript script = recorder->TakeReview(false);
        TaskCompletionSource<ReviewFlowResult> source;
        recorder->Answer(script.latency, [source, script] {
            // A faulted script ends the task with an exception, a different path from a result
            // that carries an error code. The flow id is set for NoError alone.
            if (script.faulted) {
                source.TrySetException("scripted review failure");
                return;
            }
            ReviewFlowResult result;
            result.error = script.error;
            if (script.error == ReviewErrorCode::NoError) result.info.flowId = "scripted-flow";
            source.TrySetResult(result);
        });
        return source.Task();
    }
    ServiceTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override {
        recorder->Record("LaunchReviewFlow", info.flowId);
        recorder->ThrowIfSet("review");
        // The answer comes from the launch scripts; the flow id is recorded but not checked.
        ScriptedPartners::ReviewScript script = recorder->TakeReview(true);
        TaskCompletionSource<ReviewErrorCode> source;
        recorder->Answer(script.latency, [source, script] {
            if (script.faulted)
                source.TrySetException("scripted review failure");
            else
                source.TrySetResult(script.error);
        });
        return source.Task();
    }

private:
    Recorder recorder;
};

class ScriptedAds : public AdService {
public:
    explicit ScriptedAds(Recorder recorder) : recorder(std::move(recorder)) {}
    void Initialize(std::string_view appId, AdInitCompletion completion) override {
        recorder->Record("Initialize", "app=" + std::string(appId));
        // Ad initialisation has one script that is read, not taken, so repeated calls get the same
        // answer until the script is changed.
        ScriptedPartners::AdInitScript script = recorder->AdInit();
        if (script.neverCompletes) return;
        recorder->Answer(script.latency, [completion, script] {
            if (!completion) return;
            if (script.success)
                completion(AdInitStatus{{{"ScriptedAdapter", true}}});
            else
                completion(std::nullopt);
        });
    }
    void SetEventHandler(AdEventHandler handler) override {
        recorder->Record("SetEventHandler", handler ? "set" : "cleared");
        recorder->SetAdHandler(std::move(handler));
    }
    AdHandle Load(AdFormat format, std::string_view unitId) override {
        return Start(format, unitId, "Load " + std::string(AdFormatName(format)) + " " + std::string(unitId));
    }
    AdHandle LoadBanner(std::string_view unitId, BannerSize size, AdPosition position) override {
        return Start(AdFormat::Banner, unitId,
                     "LoadBanner " + std::string(unitId) + " size=" + std::to_string(static_cast<int>(size)) +
                         " position=" + std::to_string(static_cast<int>(position)));
    }
    bool IsLoaded(AdHandle handle) const override {
        auto unit = recorder->Ad(handle);
        return unit && unit->loaded;
    }
    void Show(AdHandle handle) override {
        recorder->Record("Show", std::to_string(handle));
        recorder->ThrowIfSet("ads");
        // Ad returns a copy, so the checks and the event below use the unit as it was before
        // UpdateAd changes it.
        auto unit = recorder->Ad(handle);
        if (!unit) return;
        AdEvent event{AdEventKind::Opened, handle, unit->format, unit->unitId, {}, {}, unit->response, {}};
        // A banner is marked as showing whether or not it has loaded, and sends no event here.
        if (unit->format == AdFormat::Banner) {
            recorder->UpdateAd(handle, [](ScriptedPartners::AdUnit& u) { u.showing = true; });
            return;
        }
        // Other formats show once for each load: loaded is cleared as showing is set, so a second
        // Show gives FailedToShow both while the ad is up and after FinishShow.
        if (!unit->loaded || unit->showing) {
            event.kind = AdEventKind::FailedToShow;
            event.error = {AdErrorCode::kNotReady, "the ad is not ready"};
        } else {
            recorder->UpdateAd(handle, [](ScriptedPartners::AdUnit& u) {
                u.showing = true;
                u.loaded = false;
            });
        }
        recorder->Answer(0.0, [recorder = recorder, event] { recorder->FireAdEvent(event); });
    }
    void Hide(AdHandle handle) override {
        recorder->Record("Hide", std::to_string(handle));
        recorder->UpdateAd(handle, [](ScriptedPartners::AdUnit& u) { u.showing = false; });
    }
    void SetPosition(AdHandle handle, AdPosition position) override {
        recorder->Record("SetPosition",
                         std::to_string(handle) + " position=" + std::to_string(static_cast<int>(position)));
    }
    // Recorded and nothing more: the unit stays in the table, so Ad, Handles and FirePaid still
    // find it.
    void Destroy(AdHandle handle) override { recorder->Record("Destroy", std::to_string(handle)); }

private:
    // Shared by Load and LoadBanner. The unit gets its handle at once, not yet loaded, and the
    // outcome follows as a Loaded or FailedToLoad event. With no latency and callbacks on the
    // calling thread, that event arrives before the caller has the returned handle, so a handler
    // should take the handle from the event.
    AdHandle Start(AdFormat format, std::string_view unitId, std::string detail) {
        // The method name follows the format, so Load called with the banner format is also
        // recorded as LoadBanner.
        recorder->Record(format == AdFormat::Banner ? "LoadBanner" : "Load", std::move(detail));
        recorder->ThrowIfSet("ads");
        const AdHandle handle = recorder->NewAd(format, std::string(unitId));
        // Read now and captured, so a SetAdFill made while this load is under way does not change
        // its outcome.
        const bool fills = recorder->AdFills();
        Recorder r = recorder;
        recorder->Answer(recorder->AdLoadLatency(), [r, handle, fills] {
            auto unit = r->Ad(handle);
            if (!unit) return;
            AdEvent event{AdEventKind::Loaded, handle, unit->format, unit->unitId, {}, {}, {}, {}};
            if (fills) {
                event.response.responseId = "scripted-response-" + std::to_string(handle);
                event.response.loadedAdapter = {"Scripted source", "11", "Scripted instance", "12"};
                // The unit is updated before the event is fired, so a handler that calls IsLoaded
                // or Show finds the ad ready.
                r->UpdateAd(handle, [&](ScriptedPartners::AdUnit& u) {
                    u.loaded = true;
                    u.response = event.response;
                });
            } else {
                event.kind = AdEventKind::FailedToLoad;
                event.error = {AdErrorCode::kNoFill, "no fill"};
            }
            r->FireAdEvent(event);
        });
        return handle;
    }
    Recorder recorder;
};
}  // namespace

std::shared_ptr<ScriptedPartners> ScriptedPartners::Install() {
    auto partners = std::make_shared<ScriptedPartners>();
    PartnerServices::Install(partners->Services());
    return partners;
}

PartnerServiceSet ScriptedPartners::Services() {
    // shared_from_this throws unless a shared_ptr already owns the object. The services made here
    // share that ownership, so the recorder lives at least as long as they do.
    Recorder self = shared_from_this();
    auto attributionService = std::make_shared<ScriptedAttribution>(self);
    {
        std::lock_guard lock(mutex);
        // Held weakly: the service already owns the recorder, and a strong pointer back would keep
        // both alive for good. A later call to Services replaces it, so fired responses go to the
        // newest attribution service.
        attribution = attributionService;
    }
    return {attributionService, std::make_shared<ScriptedMarketing>(self),
            std::make_shared<ScriptedStoreReview>(self), std::make_shared<ScriptedAds>(self)};
}

void ScriptedPartners::SetCallbacksOnWorkerThread(bool worker) {
    std::lock_guard lock(mutex);
    workerCallbacks = worker;
}

void ScriptedPartners::SetThrowOn(std::string_view service, bool value) {
    std::lock_guard lock(mutex);
    // The services here ask for the names attribution, marketing, review and ads; a name that was
    // not set counts as false. Not all methods ask: among the attribution calls, SendEvent and
    // LogAdRevenue do.
    throwing[std::string(service)] = value;
}

bool ScriptedPartners::ThrowsOn(std::string_view service) const {
    std::lock_guard lock(mutex);
    auto found = throwing.find(service);
    return found != throwing.end() && found->second;
}

void ScriptedPartners::ThrowIfSet(std::string_view service) const {
    if (ThrowsOn(service)) throw std::runtime_error("scripted " + std::string(service) + " failure");
}

ScriptedPartners::~ScriptedPartners() {
    // Callbacks still on their way use these stand-ins: they end before the stand-ins do.
    concurrentThreads->WaitIdle();
}

void ScriptedPartners::SetCallbacksConcurrent(bool concurrent) {
    std::lock_guard lock(mutex);
    concurrentCallbacks = concurrent;
}

// Runs a callback on the thread the settings choose; concurrent wins when both are on. The flags
// are copied under the lock and the work runs after its release, so a callback may use the
// recorder again.
void ScriptedPartners::Deliver(std::function<void()> work) const {
    bool worker, concurrent;
    {
        std::lock_guard lock(mutex);
        worker = workerCallbacks;
        concurrent = concurrentCallbacks;
    }
    if (concurrent)
        concurrentThreads->Run(std::move(work));
    else if (worker)
        RunOnWorkerThread(work);
    else
        work();
}

// Sends an answer after latency seconds, or at once for zero or less. A delayed answer waits in
// MainThreadExecutor, so it needs a Drain to run, and the thread settings are read when it is due,
// not when it was asked for. If the recorder is gone by then, the answer is dropped.
void ScriptedPartners::Answer(double latency, std::function<void()> work) {
    std::weak_ptr<ScriptedPartners> weak = weak_from_this();
    auto deliver = [weak, work = std::move(work)] {
        if (auto self = weak.lock()) self->Deliver(work);
    };
    if (latency > 0.0)
        MainThreadExecutor::PostAfterRealtime(latency, deliver);
    else
        deliver();
}

// False when InitSDK has not yet handed over a listener or gave a null one. True means the
// callback was passed to Deliver, not that it has finished.
bool ScriptedPartners::FireConversion(Conversion which, const std::string& text) {
    std::shared_ptr<ConversionDataListener> listener;
    {
        std::lock_guard lock(mutex);
        listener = conversionListener;
    }
    if (!listener) return false;
    Deliver([listener, which, text] {
        switch (which) {
            case Conversion::DataSuccess:
                listener->onConversionDataSuccess(text);
                break;
            case Conversion::DataFail:
                listener->onConversionDataFail(text);
                break;
            case Conversion::AppOpen:
                listener->onAppOpenAttribution(text);
                break;
            case Conversion::AppOpenFailure:
                listener->onAppOpenAttributionFailure(text);
                break;
        }
    });
    return true;
}

void ScriptedPartners::FireRequestResponse(AttributionResponse response) {
    std::shared_ptr<AttributionService> service;
    {
        std::lock_guard lock(mutex);
        service = attribution.lock();
    }
    // Without a live attribution service the response is dropped, with no sign to the caller.
    if (service) Deliver([service, response] { service->OnRequestResponse().Raise(response); });
}

void ScriptedPartners::FireInAppResponse(AttributionResponse response) {
    std::shared_ptr<AttributionService> service;
    {
        std::lock_guard lock(mutex);
        service = attribution.lock();
    }
    if (service) Deliver([service, response] { service->OnInAppResponse().Raise(response); });
}

std::string ScriptedPartners::GivenDevKey() const {
    std::lock_guard lock(mutex);
    return devKey;
}

void ScriptedPartners::KeepAttribution(std::string key, std::shared_ptr<ConversionDataListener> listener) {
    std::lock_guard lock(mutex);
    devKey = std::move(key);
    conversionListener = std::move(listener);
}

void ScriptedPartners::ScriptMarketingInit(MarketingInitScript script) {
    std::lock_guard lock(mutex);
    marketingInits.push_back(std::move(script));
}

// Scripts are used in order and the last one stays: with A and B queued, three calls get A, B, B.
// With none queued, a default script is returned.
ScriptedPartners::MarketingInitScript ScriptedPartners::TakeMarketingInit() {
    std::lock_guard lock(mutex);
    if (marketingInits.empty()) return {};
    MarketingInitScript script = marketingInits.front();
    if (marketingInits.size() > 1) marketingInits.erase(marketingInits.begin());
    return script;
}

std::optional<MarketingConfig> ScriptedPartners::GivenMarketingConfig() const {
    std::lock_guard lock(mutex);
    return marketingConfig;
}

void ScriptedPartners::KeepMarketing(const MarketingConfig& config, MarketingInitCompletion completion) {
    std::lock_guard lock(mutex);
    marketingConfig = config;
    pendingMarketingInit = std::move(completion);
}

bool ScriptedPartners::CompleteMarketingInit(bool success, int code, const std::string& message) {
    MarketingInitCompletion completion;
    {
        std::lock_guard lock(mutex);
        // Taken out under the lock so that one completion runs at most once; a second call finds
        // none and answers false. The member is then set to null because a moved-from
        // std::function has an unspecified value.
        completion = std::move(pendingMarketingInit);
        pendingMarketingInit = nullptr;
    }
    if (!completion) return false;
    Deliver([completion, success, code, message] { completion(success, code, message); });
    return true;
}

void ScriptedPartners::ScriptReviewRequest(ReviewScript script) {
    std::lock_guard lock(mutex);
    reviewRequests.push_back(script);
}

void ScriptedPartners::ScriptReviewLaunch(ReviewScript script) {
    std::lock_guard lock(mutex);
    reviewLaunches.push_back(script);
}

ScriptedPartners::ReviewScript ScriptedPartners::TakeReview(bool launch) {
    std::lock_guard lock(mutex);
    // Requests and launches have separate lists, each used in order with its last entry repeating,
    // as in TakeMarketingInit.
    std::vector<ReviewScript>& list = launch ? reviewLaunches : reviewRequests;
    if (list.empty()) return {};
    ReviewScript script = list.front();
    if (list.size() > 1) list.erase(list.begin());
    return script;
}

void ScriptedPartners::ScriptAdInit(AdInitScript script) {
    std::lock_guard lock(mutex);
    adInit = script;
}

ScriptedPartners::AdInitScript ScriptedPartners::AdInit() const {
    std::lock_guard lock(mutex);
    return adInit;
}

void ScriptedPartners::SetAdFill(bool fills) {
    std::lock_guard lock(mutex);
    adFills = fills;
}

bool ScriptedPartners::AdFills() const {
    std::lock_guard lock(mutex);
    return adFills;
}

void ScriptedPartners::SetAdLoadLatency(double seconds) {
    std::lock_guard lock(mutex);
    adLoadLatency = seconds;
}

double ScriptedPartners::AdLoadLatency() const {
    std::lock_guard lock(mutex);
    return adLoadLatency;
}

AdHandle ScriptedPartners::NewAd(AdFormat format, std::string unitId) {
    std::lock_guard lock(mutex);
    const AdHandle handle = nextAd++;
    ads[handle] = AdUnit{format, std::move(unitId), false, false, {}};
    return handle;
}

std::optional<ScriptedPartners::AdUnit> ScriptedPartners::Ad(AdHandle handle) const {
    std::lock_guard lock(mutex);
    auto found = ads.find(handle);
    if (found == ads.end()) return std::nullopt;
    return found->second;
}

// The change runs while the lock is held, so it should touch just the unit it is given and not
// call back into the recorder. An unknown handle is ignored.
void ScriptedPartners::UpdateAd(AdHandle handle, const std::function<void(AdUnit&)>& change) {
    std::lock_guard lock(mutex);
    if (auto found = ads.find(handle); found != ads.end()) change(found->second);
}

AdHandle ScriptedPartners::LastHandle(AdFormat format) const {
    std::lock_guard lock(mutex);
    AdHandle last = 0;
    for (const auto& [handle, unit] : ads)
        if (unit.format == format) last = handle;
    return last;
}

std::vector<AdHandle> ScriptedPartners::Handles(AdFormat format) const {
    std::lock_guard lock(mutex);
    std::vector<AdHandle> found;
    for (const auto& [handle, unit] : ads)
        if (unit.format == format) found.push_back(handle);
    return found;
}

void ScriptedPartners::SetAdHandler(AdEventHandler handler) {
    std::lock_guard lock(mutex);
    adHandler = std::move(handler);
}

// False when no handler is set; the event is then lost, not kept for a handler set later.
bool ScriptedPartners::FireAdEvent(const AdEvent& event) {
    AdEventHandler handler;
    {
        std::lock_guard lock(mutex);
        handler = adHandler;
    }
    if (!handler) return false;
    Deliver([handler, event] { handler(event); });
    return true;
}

// Needs a handle that NewAd gave out, but not a loaded or showing ad. The event carries the
// response stored when the load filled, or an empty one before that.
bool ScriptedPartners::FirePaid(AdHandle handle, const AdValue& value) {
    auto unit = Ad(handle);
    if (!unit) return false;
    AdEvent event;
    event.kind = AdEventKind::Paid;
    event.handle = handle;
    event.format = unit->format;
    event.unitId = unit->unitId;
    event.value = value;
    event.response = unit->response;
    return FireAdEvent(event);
}

// Ends what Show began; false when the ad is unknown or not showing. An earned reward is announced
// before Closed, and the result tells whether a handler was there for Closed.
bool ScriptedPartners::FinishShow(AdHandle handle, bool earned) {
    auto unit = Ad(handle);
    if (!unit || !unit->showing) return false;
    // Cleared before the events go out, so a handler sees the ad as no longer showing and a second
    // FinishShow answers false.
    UpdateAd(handle, [](AdUnit& u) { u.showing = false; });
    AdEvent event{AdEventKind::EarnedReward, handle, unit->format, unit->unitId, {}, {}, unit->response, {}};
    if (earned) {
        event.reward = {"coins", 10.0};
        FireAdEvent(event);
    }
    event.kind = AdEventKind::Closed;
    return FireAdEvent(event);
}

void ScriptedPartners::Record(std::string_view method, std::string detail) {
    PartnerCall call{std::string(method), std::move(detail), false, 0.0, 0.0, 0};
    // Calls from other threads keep the zero times and frame set above, so check onMainThread
    // before reading those fields.
    call.onMainThread = std::this_thread::get_id() == mainThread;
    // The clocks belong to the main thread; a call from elsewhere is recorded without them.
    if (call.onMainThread) {
        call.realtime = Time::realtimeSinceStartupAsDouble;
        call.time = Time::timeAsDouble;
        call.frame = Time::frameCount;
    }
    calls.Add(std::move(call));
}

std::vector<PartnerCall> ScriptedPartners::Calls() const {
    return calls.All();
}

std::vector<PartnerCall> ScriptedPartners::CallsOf(std::string_view method) const {
    return calls.Of(method);
}

std::size_t ScriptedPartners::CountOf(std::string_view method) const {
    return calls.CountOf(method);
}
