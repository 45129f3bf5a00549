#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/CallLog.h"
#include "platform/services/ConcurrentCallbacks.h"
#include "platform/services/PartnerServices.h"

/// One call the game made of a scripted partner service, with where and when it was made.
struct PartnerCall {
    /// The service method: "InitSDK", "LogAdRevenue", "TrackAdRevenue", "Load", "Show", ...
    std::string method;
    /// What it was given, as text. Keys and tokens are never part of it.
    std::string detail;
    /// Whether the call came on the main thread (the thread that installed the services).
    bool onMainThread = false;
    /// The engine's real-time and game-time clocks and frame count at the call (main-thread calls only).
    double realtime = 0.0;
    double time = 0.0;
    std::int64_t frame = 0;
};

/// Stand-ins of the partner services for tests: every call is recorded; the services' own answers
/// (initialisations, loads, review steps) come as scripted, after a latency, from a worker thread unless
/// told otherwise; tests fire the callbacks an SDK would and can make the senders throw.
class ScriptedPartners : public std::enable_shared_from_this<ScriptedPartners> {
public:
    /// The four conversion callbacks of the attribution SDK.
    enum class Conversion { DataSuccess, DataFail, AppOpen, AppOpenFailure };
    /// How the marketing SDK's initialisation ends.
    struct MarketingInitScript {
        /// The completion's three values.
        bool success = true;
        int code = 0;
        std::string message = "ok";
        /// Real seconds before the completion is called (0: before Initialize returns).
        double latency = 0.0;
        /// The completion is never called.
        bool neverCompletes = false;
    };
    /// How one step of the review flow ends.
    struct ReviewScript {
        /// The code the step answers.
        ReviewErrorCode error = ReviewErrorCode::NoError;
        /// Real seconds before the step ends.
        double latency = 0.0;
        /// The task faults instead of answering a code.
        bool faulted = false;
    };
    /// How the ad SDK's initialisation ends.
    struct AdInitScript {
        /// A status (true) or none (false).
        bool success = true;
        /// Real seconds before the completion is called.
        double latency = 0.0;
        /// The completion is never called.
        bool neverCompletes = false;
    };

    /// Makes the stand-ins and installs them as the partner services the game calls.
    static std::shared_ptr<ScriptedPartners> Install();
    /// The four services, bound to this recorder.
    PartnerServiceSet Services();

    /// Callbacks and answers come from a worker thread (true, the default, as the real SDKs do) or from
    /// the thread that fires them.
    void SetCallbacksOnWorkerThread(bool worker);
    /// Callbacks and answers come from threads of their own that nobody waits for (true), so they land
    /// while frames run, as a real SDK's do; otherwise as SetCallbacksOnWorkerThread says.
    void SetCallbacksConcurrent(bool concurrent);
    /// The threads of the concurrent callbacks (joined when the stand-ins go away).
    const std::shared_ptr<ConcurrentCallbacks>& Concurrent() const { return concurrentThreads; }

    ScriptedPartners() = default;
    ~ScriptedPartners();
    ScriptedPartners(const ScriptedPartners&) = delete;
    ScriptedPartners& operator=(const ScriptedPartners&) = delete;
    /// Makes the senders of one service throw: "attribution" (SendEvent, LogAdRevenue), "marketing"
    /// (TrackEvent, TrackAdRevenue), "review" (both steps), "ads" (Load, Show).
    void SetThrowOn(std::string_view service, bool value);
    /// Whether that service's senders throw.
    bool ThrowsOn(std::string_view service) const;

    /// Calls a conversion callback of the listener the game gave InitSDK; false when it gave none.
    bool FireConversion(Conversion which, const std::string& text);
    /// Raises the attribution SDK's request-response event.
    void FireRequestResponse(AttributionResponse response);
    /// Raises the attribution SDK's in-app-response event.
    void FireInAppResponse(AttributionResponse response);
    /// The developer key the game gave InitSDK (kept out of the call records).
    std::string GivenDevKey() const;

    /// How the next marketing initialisations end.
    void ScriptMarketingInit(MarketingInitScript script);
    /// The configuration the game gave the marketing SDK last.
    std::optional<MarketingConfig> GivenMarketingConfig() const;
    /// Calls the completion of an initialisation scripted never to complete.
    bool CompleteMarketingInit(bool success, int code, const std::string& message);

    /// How the next review requests end.
    void ScriptReviewRequest(ReviewScript script);
    /// How the next review launches end.
    void ScriptReviewLaunch(ReviewScript script);

    /// How the ad SDK's initialisation ends.
    void ScriptAdInit(AdInitScript script);
    /// Whether loads fill (true unless set).
    void SetAdFill(bool fills);
    /// Real seconds before a load answers (0: before Load returns).
    void SetAdLoadLatency(double seconds);
    /// The latest ad object of a format, or 0.
    AdHandle LastHandle(AdFormat format) const;
    /// Every ad object of a format, oldest first.
    std::vector<AdHandle> Handles(AdFormat format) const;
    /// Hands an event to the game's ad handler; false when it set none.
    bool FireAdEvent(const AdEvent& event);
    /// A paid impression of an ad object, with its format, unit and response.
    bool FirePaid(AdHandle handle, const AdValue& value);
    /// Ends a full-screen ad on screen: the reward when `earned`, then the close.
    bool FinishShow(AdHandle handle, bool earned);

    /// Records a call (the stand-ins do this for every call).
    void Record(std::string_view method, std::string detail);
    /// Every call so far, in order.
    std::vector<PartnerCall> Calls() const;
    /// The calls of one method, in order.
    std::vector<PartnerCall> CallsOf(std::string_view method) const;
    /// How many calls of one method were made.
    std::size_t CountOf(std::string_view method) const;

    // Used by the stand-ins themselves.
    /// Runs `work` after `latency` real seconds on the scripted thread.
    void Answer(double latency, std::function<void()> work);
    /// Throws when the senders of `service` are set to throw.
    void ThrowIfSet(std::string_view service) const;
    /// The next marketing initialisation's script (scripts are taken in order; the last one stays).
    MarketingInitScript TakeMarketingInit();
    /// The next review request's (or launch's) script, taken the same way.
    ReviewScript TakeReview(bool launch);
    /// The ad initialisation's script.
    AdInitScript AdInit() const;
    /// Whether ad loads fill.
    bool AdFills() const;
    /// Real seconds before an ad load answers.
    double AdLoadLatency() const;
    /// Keeps the developer key and the conversion listener the game gave.
    void KeepAttribution(std::string devKey, std::shared_ptr<ConversionDataListener> listener);
    /// Keeps the marketing configuration, and a completion scripted never to be called.
    void KeepMarketing(const MarketingConfig& config, MarketingInitCompletion completion);
    /// An ad object of the stand-in ad SDK.
    struct AdUnit {
        /// What it was loaded for.
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        /// Loaded and not yet shown; on screen.
        bool loaded = false;
        bool showing = false;
        /// The response of its load.
        AdResponseInfo response;
    };
    /// Makes an ad object.
    AdHandle NewAd(AdFormat format, std::string unitId);
    /// An ad object, or none.
    std::optional<AdUnit> Ad(AdHandle handle) const;
    /// Changes an ad object (a test may make one go stale).
    void UpdateAd(AdHandle handle, const std::function<void(AdUnit&)>& change);
    /// Keeps the game's ad event handler.
    void SetAdHandler(AdEventHandler handler);

private:
    void Deliver(std::function<void()> work) const;
    mutable std::mutex mutex;
    std::thread::id mainThread = std::this_thread::get_id();
    bool workerCallbacks = true;
    bool concurrentCallbacks = false;
    std::map<std::string, bool, std::less<>> throwing;
    CallLog<PartnerCall> calls;
    std::string devKey;
    std::shared_ptr<ConversionDataListener> conversionListener;
    std::weak_ptr<AttributionService> attribution;
    std::vector<MarketingInitScript> marketingInits;
    std::optional<MarketingConfig> marketingConfig;
    MarketingInitCompletion pendingMarketingInit;
    std::vector<ReviewScript> reviewRequests, reviewLaunches;
    AdInitScript adInit;
    bool adFills = true;
    double adLoadLatency = 0.0;
    AdEventHandler adHandler;
    std::map<AdHandle, AdUnit> ads;
    AdHandle nextAd = 1;
    std::shared_ptr<ConcurrentCallbacks> concurrentThreads = std::make_shared<ConcurrentCallbacks>();
};
