#include "foundation/services/InAppReviewManager.h"

#include <exception>
#include <string>

#include "foundation/services/ServiceDebugLog.h"
#include "foundation/services/VendorStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/World.h"
#include "platform/services/PartnerServices.h"

Ref<InAppReviewManager> InAppReviewManager::instance;

namespace {
const Logger& Logs() {
    static const Logger logger("InAppReview Log", "36");
    return logger;
}

const bool resetRegistered =
    (StaticReset::Register("InAppReviewManager", [] { InAppReviewManager::instance = nullptr; }), true);
}  // namespace

InAppReviewManager* InAppReviewManager::Instance() {
    (void)resetRegistered;
    if (!instance && World::HasCurrent()) {
        if (auto* found = FindObjectOfType<InAppReviewManager>()) {
            instance = found;
            Object::DontDestroyOnLoad(found->gameObject());
        }
    }
    return instance.get();
}

void InAppReviewManager::Awake() {
    if (instance) return;
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void InAppReviewManager::OnDisable() {
    StopCoroutine(ReviewRoutineTemp);
    ReviewRoutineTemp = {};
}

void InAppReviewManager::Review() {
    if (!VendorStartup::IsInternetConnection() || ReviewRoutineTemp.IsRunning()) return;
    ReviewRoutineTemp = StartCoroutine("ReviewRoutine", ReviewRoutine());
}

Routine InAppReviewManager::ReviewRoutine() {
    co_await WaitForEndOfFrame();
    ShowDebugLog("Request Sent.");
    ServiceTask<ReviewFlowResult> request;
    try {
        request = PartnerServices::StoreReview().RequestReviewFlow();
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Error 1: ") + e.what());
        ReviewRoutineTemp = {};
        co_return;
    }
    co_await WaitUntil([request] { return request.IsCompleted(); });
    if (!request.IsCompletedSuccessfully() || request.Result().error != ReviewErrorCode::NoError) {
        ShowDebugLog(std::string("Error 1: ") + (request.IsCompletedSuccessfully()
                                                     ? ReviewErrorCodeName(request.Result().error)
                                                     : request.Exception().c_str()));
        ReviewRoutineTemp = {};
        co_return;
    }
    ServiceTask<ReviewErrorCode> launch;
    try {
        launch = PartnerServices::StoreReview().LaunchReviewFlow(request.Result().info);
    } catch (const std::exception& e) {
        ShowDebugLog(std::string("Error 2: ") + e.what());
        ReviewRoutineTemp = {};
        co_return;
    }
    co_await WaitUntil([launch] { return launch.IsCompleted(); });
    if (!launch.IsCompletedSuccessfully() || launch.Result() != ReviewErrorCode::NoError) {
        ShowDebugLog(std::string("Error 2: ") + (launch.IsCompletedSuccessfully()
                                                     ? ReviewErrorCodeName(launch.Result())
                                                     : launch.Exception().c_str()));
        ReviewRoutineTemp = {};
        co_return;
    }
    ReviewRoutineTemp = {};
    ShowDebugLog("Request Completed.");
}

void InAppReviewManager::ShowDebugLog(std::string_view msg) const {
    if (isDebugLog) WriteServiceLog(Logs(), LogType::msg, msg);
}
