#pragma once
#include <string>

#include "platform/services/ServiceTask.h"

/// How a step of the store's review flow ended.
enum class ReviewErrorCode {
    NoError,
    StoreNotFound,
    InvalidRequest,
    ErrorRequestingFlow,
    ErrorLaunchingFlow
};

/// The code's name ("NoError", "ErrorRequestingFlow", ...), as the game logs it.
const char* ReviewErrorCodeName(ReviewErrorCode code);

/// What a granted request hands over to the launch: the flow the store prepared.
struct ReviewInfo {
    /// The store's identifier of the prepared flow.
    std::string flowId;
};

/// The answer to a request: an error code, and the flow when there is none.
struct ReviewFlowResult {
    /// NoError when `info` holds a flow.
    ReviewErrorCode error = ReviewErrorCode::NoError;
    /// The prepared flow.
    ReviewInfo info;
};

/// The store's in-app review service: ask it for a review flow, then launch the flow it prepared. Whether
/// the rating sheet appears, and what the player did, the game never learns.
class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    /// Asks the store to prepare a review flow.
    virtual ServiceTask<ReviewFlowResult> RequestReviewFlow() = 0;
    /// Launches a prepared flow; the answer is its error code.
    virtual ServiceTask<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};
