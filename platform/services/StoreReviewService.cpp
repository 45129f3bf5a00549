/*
 * Maps review codes to fixed strings that callers need not free.
 */
#include "platform/services/StoreReviewService.h"

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
    }
    // Reached only by a value outside the enumerators; with no default label, compilers can warn
    // about an unhandled new code.
    return "ErrorRequestingFlow";
}
