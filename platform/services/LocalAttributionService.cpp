/*
 * Plays an attribution SDK by logging its calls and answering launch requests and in-app events
 * later. InitSDK must come before StartSDK, which sends one launch request. StartSDK and SendEvent
 * both go through Answer, which waits on the main thread's executor, reads the network state, logs
 * the result and hands the callbacks to a worker thread.
 */
#include "platform/services/LocalAttributionService.h"

#include "platform/app/Application.h"
#include "platform/services/ConfigText.h"
#include "platform/services/MainThreadExecutor.h"
#include "platform/services/WorkerThread.h"

namespace {
constexpr const char* kService = "attribution";
constexpr int kOk = 200;
// Serves both as the error text of an offline response and as the reason given to the conversion
// listener.
constexpr const char* kOffline = "no internet connection";

std::string Describe(const AttributionParameters& parameters) {
    std::string text = "{";
    // A size above 1 means an entry already follows the brace, so a comma is due: two entries give
    // "{a: 1, b: 2}", none give "{}".
    for (const auto& [key, value] : parameters)
        text += (text.size() > 1 ? ", " : "") + key + ": " + value;
    return text + "}";
}
}  // namespace

LocalAttributionService::LocalAttributionService(std::shared_ptr<ServicesLog> log, double responseSeconds)
    : log(std::move(log)), responseSeconds(responseSeconds) {}

void LocalAttributionService::SetIsDebug(bool debug) {
    log->Write(kService, std::string("debug mode ") + (debug ? "on" : "off"));
}

void LocalAttributionService::SetOutOfStore(std::string_view storeName) {
    log->Write(kService, "published outside the usual store, in " + std::string(storeName));
}

void LocalAttributionService::InitSDK(std::string_view devKey, std::string_view appId,
                                      std::shared_ptr<ConversionDataListener> conversionListener) {
    listener = std::move(conversionListener);
    initialised = true;
    // Reads the member listener, since the parameter of InitSDK has been moved from. An
    // eight-character key is logged as "8 characters".
    log->Write(kService,
               "initialised (developer key: " +
                   (devKey.empty() ? std::string("none") : std::to_string(devKey.size()) + " characters") +
                   ", app id: " + (appId.empty() ? "none" : "set") +
                   ", conversion listener: " + (listener ? "yes" : "no") + ")");
}

void LocalAttributionService::StartSDK() {
    if (!initialised) {
        log->Write(kService, "start refused: the SDK is not initialised");
        return;
    }
    // The flag is never reset, so a repeated start is only logged and sends no second launch
    // request, even after another InitSDK.
    if (started) {
        log->Write(kService, "already started");
        return;
    }
    started = true;
    log->Write(kService, "started");
    Answer(true);
}

void LocalAttributionService::SendEvent(std::string_view eventName, const AttributionParameters& parameters) {
    log->Write(kService, "event " + std::string(eventName) + " " + Describe(parameters));
    Answer(false);
}

void LocalAttributionService::LogAdRevenue(const AttributionAdRevenue& revenue,
                                           const AttributionParameters& parameters) {
    log->Write(kService, "ad revenue " + ConfigText::FromDouble(revenue.eventRevenue) + " " +
                             revenue.currencyIso4217Code + " from " + revenue.monetizationNetwork +
                             " through " + AttributionMediationNetworkName(revenue.mediationNetwork) + " " +
                             Describe(parameters));
}

void LocalAttributionService::Log(std::string_view tag, std::string_view message) {
    log->Write(kService, "sdk log " + std::string(tag) + std::string(message));
}

void LocalAttributionService::Answer(bool launch) {
    // A weak reference lets the service be destroyed during the delay, in which case the answer is
    // dropped. It locks only if a shared_ptr owns the service.
    std::weak_ptr<LocalAttributionService> weak = weak_from_this();
    MainThreadExecutor::PostAfterRealtime(responseSeconds, [weak, launch] {
        auto self = weak.lock();
        if (!self) return;
        // Reachability is read when the delay ends, so a connection lost after the call still
        // gives an offline answer.
        const bool online = Application::internetReachability != NetworkReachability::NotReachable;
        AttributionResponse response{online ? kOk : 0, online ? "" : kOffline};
        self->log->Write(kService, std::string(launch ? "launch request" : "in-app event") + " answered " +
                                       std::to_string(response.statusCode));
        // Only a launch answer reaches the listener. It is copied here, on the main thread, so the
        // worker uses the one set at this moment.
        std::shared_ptr<ConversionDataListener> target = launch ? self->listener : nullptr;
        // Capturing self keeps the service and its response events alive until the worker has
        // finished. The response is raised before the listener is told.
        RunOnWorkerThread([self, launch, online, response, target] {
            (launch ? self->requestResponse : self->inAppResponse).Raise(response);
            if (!target) return;
            if (online)
                target->onConversionDataSuccess(kOrganicInstall);
            else
                target->onConversionDataFail(kOffline);
        });
    });
}
