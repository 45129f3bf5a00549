/*
 * Plays a marketing SDK by logging its configuration, events and ad revenue. Initialize judges the
 * configuration at once but answers after the delay, when it sets the initialised flag. TrackEvent
 * and TrackAdRevenue read that flag to choose between a normal log line and a dropped one.
 */
#include "platform/services/LocalMarketingService.h"

#include "platform/services/MainThreadExecutor.h"
#include "platform/services/WorkerThread.h"

namespace {
constexpr const char* kService = "marketing";

const char* SetOrMissing(const std::string& value) {
    return value.empty() ? "missing" : "set";
}
const char* OnOff(bool value) {
    return value ? "on" : "off";
}
}  // namespace

LocalMarketingService::LocalMarketingService(std::shared_ptr<ServicesLog> log, double initSeconds)
    : log(std::move(log)), initSeconds(initSeconds) {}

void LocalMarketingService::Initialize(const MarketingConfig& config, MarketingInitCompletion completion) {
    // The disable flags are negated, so the log says what is tracked: disableAutoTrack true reads
    // "auto track: off".
    log->Write(kService, std::string("initialise (access token: ") + SetOrMissing(config.androidAccessToken) +
                             ", app id: " + SetOrMissing(config.androidAppId) +
                             ", sdk app id: " + SetOrMissing(config.androidSdkAppId) +
                             ", log level: " + MarketingLogLevelName(config.logLevel) + ", debug mode: " +
                             OnOff(config.debugMode) + ", auto track: " + OnOff(!config.disableAutoTrack) +
                             ", install track: " + OnOff(!config.disableInstallTrack) +
                             ", launch track: " + OnOff(!config.disableLaunchTrack) +
                             ", retention track: " + OnOff(!config.disableRetentionTrack) +
                             ", limited data use: " + OnOff(config.limitedDataUse) + ")");
    // Only these two identifiers decide success; a missing sdk app id is logged but does not fail
    // initialisation. The result is computed now because config is a reference that may be gone
    // when the delay ends.
    const bool complete = !config.androidAccessToken.empty() && !config.androidAppId.empty();
    std::weak_ptr<LocalMarketingService> weak = weak_from_this();
    MainThreadExecutor::PostAfterRealtime(initSeconds, [weak, complete, completion = std::move(completion)] {
        // If the service has been destroyed meanwhile, nothing is logged and the completion is not
        // called.
        auto self = weak.lock();
        if (!self) return;
        // Success sticks: after a complete configuration, a later one without a token reports 1001
        // but leaves events accepted.
        self->initialised = self->initialised || complete;
        const int code = complete ? 0 : kMissingIdentifiers;
        const std::string message = complete ? "initialised" : "the access token or the app id is missing";
        self->log->Write(kService, std::string(complete ? "initialised" : "initialisation failed") +
                                       " (code " + std::to_string(code) + ")");
        if (completion) RunOnWorkerThread([&] { completion(complete, code, message); });
    });
}

void LocalMarketingService::TrackEvent(const MarketingEvent& event) {
    log->Write(kService, (initialised ? "event " : "event dropped, not initialised: ") + event.ToString());
}

void LocalMarketingService::TrackAdRevenue(const MarketingAdRevenueEvent& event) {
    // Recast as an ordinary event named "ad revenue", so both kinds are formatted by the same
    // ToString.
    MarketingEvent shown{"ad revenue", event.data, event.eventId};
    log->Write(kService,
               (initialised ? std::string() : std::string("dropped, not initialised: ")) + shown.ToString());
}
