/*
 * Runs the store's review flow as one coroutine with two steps: request the flow, then launch it
 * with the info that the request returned. Each step goes through Begin, a wait of one check per
 * frame, and Failure, with an empty error string meaning that all is well so far.
 * ReviewRoutineTemp marks the running request, and Review starts nothing while it is running.
 */
#include "foundation/services/InAppReviewManager.h"

#include <exception>
#include <string>

#include "foundation/services/ServiceDebugLog.h"
#include "foundation/services/VendorStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/SurvivingInstance.h"
#include "platform/core/World.h"
#include "platform/services/PartnerServices.h"

Ref<InAppReviewManager> InAppReviewManager::instance;

namespace {
const Logger& Logs() {
    static const Logger logger("InAppReview Log", "36");
    return logger;
}

// Initialising this constant is what registers the reset; the comma expression merely supplies the
// true that it stores.
const bool resetRegistered =
    (StaticReset::Register("InAppReviewManager", [] { InAppReviewManager::instance = nullptr; }), true);
}  // namespace

InAppReviewManager* InAppReviewManager::Instance() {
    (void)resetRegistered;
    return FindSurvivingInstance(instance);
}

void InAppReviewManager::Awake() {
    if (instance) return;
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void InAppReviewManager::OnDisable() {
    // The handle is emptied as well as stopped, so Review can start afresh once the object is
    // enabled again.
    StopCoroutine(ReviewRoutineTemp);
    ReviewRoutineTemp = {};
}

void InAppReviewManager::Review() {
    if (!VendorStartup::IsInternetConnection() || ReviewRoutineTemp.IsRunning()) return;
    ReviewRoutineTemp = StartCoroutine("ReviewRoutine", ReviewRoutine());
}

namespace {
// What went wrong with a step of the flow, or "" when it went well.
template <class T, class Code>
std::string Failure(const ServiceTask<T>& task, Code code) {
    // Call this only for a completed task. The result is read only after success, and `code` picks
    // the error code out of it, because one step returns a struct and the other a bare code.
    if (!task.IsCompletedSuccessfully()) return task.Exception();
    return code(task.Result()) == ReviewErrorCode::NoError ? std::string()
                                                           : ReviewErrorCodeName(code(task.Result()));
}

// Starts a step; a service that throws is a failed step.
template <class T, class Start>
std::string Begin(ServiceTask<T>& task, Start start) {
    // When `start` throws, `task` keeps its empty state, so the caller must test the returned text
    // before it waits on the task.
    try {
        task = start();
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}
}  // namespace

Routine InAppReviewManager::ReviewRoutine() {
    co_await WaitForEndOfFrame();
    ShowDebugLog("Request Sent.");
    ServiceTask<ReviewFlowResult> request;
    std::string error = Begin(request, [] { return PartnerServices::StoreReview().RequestReviewFlow(); });
    // Checked once a frame, as a wait-until would be. (This compiler destroys the captures of a wait-until
    // that is ready at once twice, so the waits here hold nothing.)
    while (error.empty() && !request.IsCompleted())
        co_await NextFrame();
    // A step that failed to begin keeps its own error and its task is not touched.
    if (error.empty()) error = Failure(request, [](const ReviewFlowResult& result) { return result.error; });
    if (!error.empty()) {
        ShowDebugLog("Error 1: " + error);
        ReviewRoutineTemp = {};
        co_return;
    }
    ServiceTask<ReviewErrorCode> launch;
    // Copied into the coroutine's frame, so it stays valid across the frames spent waiting for the
    // launch.
    const ReviewInfo info = request.Result().info;
    error = Begin(launch, [&info] { return PartnerServices::StoreReview().LaunchReviewFlow(info); });
    while (error.empty() && !launch.IsCompleted())
        co_await NextFrame();
    if (error.empty()) error = Failure(launch, [](ReviewErrorCode code) { return code; });
    // Cleared before the outcome is examined, so success and failure both leave the manager ready
    // for another request.
    ReviewRoutineTemp = {};
    if (!error.empty()) {
        ShowDebugLog("Error 2: " + error);
        co_return;
    }
    ShowDebugLog("Request Completed.");
}

void InAppReviewManager::ShowDebugLog(std::string_view msg) const {
    if (isDebugLog) WriteServiceLog(Logs(), LogType::msg, msg);
}
