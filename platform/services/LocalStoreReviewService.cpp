/*
 * Plays the store's review steps on a timer. Each call writes a log line, posts its answer to
 * MainThreadExecutor for stepSeconds later and returns the open task at once. A successful request
 * makes a flow id with a fixed prefix, and a launch tests its id for that prefix. The callbacks
 * hold the service weakly, so a shared_ptr must own it for the answers to arrive.
 */
#include "platform/services/LocalStoreReviewService.h"

#include "platform/app/Application.h"
#include "platform/services/MainThreadExecutor.h"

namespace {
constexpr const char* kService = "review";
constexpr const char* kFlowPrefix = "review-flow-";
}  // namespace

LocalStoreReviewService::LocalStoreReviewService(std::shared_ptr<ServicesLog> log, double stepSeconds)
    : log(std::move(log)), stepSeconds(stepSeconds) {}

ServiceTask<ReviewFlowResult> LocalStoreReviewService::RequestReviewFlow() {
    log->Write(kService, "review flow requested");
    TaskCompletionSource<ReviewFlowResult> source;
    std::weak_ptr<LocalStoreReviewService> weak = weak_from_this();
    MainThreadExecutor::PostAfterRealtime(stepSeconds, [weak, source] {
        auto self = weak.lock();
        if (!self) return;
        ReviewFlowResult result;
        // Reachability is read when the answer is due, not when the request was made. The first
        // success gives review-flow-1, because the counter is raised before use.
        if (Application::internetReachability == NetworkReachability::NotReachable) {
            result.error = ReviewErrorCode::ErrorRequestingFlow;
        } else {
            result.info.flowId = kFlowPrefix + std::to_string(++self->flowsPrepared);
        }
        self->log->Write(kService,
                         std::string("review flow request answered ") + ReviewErrorCodeName(result.error));
        source.TrySetResult(result);
    });
    return source.Task();
}

ServiceTask<ReviewErrorCode> LocalStoreReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    log->Write(kService, "review flow launched");
    TaskCompletionSource<ReviewErrorCode> source;
    std::weak_ptr<LocalStoreReviewService> weak = weak_from_this();
    MainThreadExecutor::PostAfterRealtime(stepSeconds, [weak, source, flow = info.flowId] {
        auto self = weak.lock();
        if (!self) return;
        // rfind limited to position 0 is a starts-with test: review-flow-1 passes, while an empty
        // id gives InvalidRequest.
        const bool prepared = flow.rfind(kFlowPrefix, 0) == 0;
        ReviewErrorCode code = prepared ? ReviewErrorCode::NoError : ReviewErrorCode::InvalidRequest;
        self->log->Write(kService, prepared ? "rating sheet shown and dismissed"
                                            : std::string("launch refused ") + ReviewErrorCodeName(code));
        source.TrySetResult(code);
    });
    return source.Task();
}
