#pragma once
#include <memory>

#include "platform/services/ServicesLog.h"
#include "platform/services/StoreReviewService.h"

/// The local store review: each step answers after a delay and is written to the services log. Offline
/// a request fails with ErrorRequestingFlow; a launch of a flow the store never prepared fails with
/// InvalidRequest; otherwise the rating sheet "shows" and the launch answers NoError.
class LocalStoreReviewService : public StoreReviewService,
                                public std::enable_shared_from_this<LocalStoreReviewService> {
public:
    /// `log`: where steps go; `stepSeconds`: real seconds each step takes.
    LocalStoreReviewService(std::shared_ptr<ServicesLog> log, double stepSeconds);
    /// Prepares a flow.
    ServiceTask<ReviewFlowResult> RequestReviewFlow() override;
    /// Shows the sheet of a prepared flow.
    ServiceTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

private:
    std::shared_ptr<ServicesLog> log;
    double stepSeconds;
    int flowsPrepared = 0;
};
