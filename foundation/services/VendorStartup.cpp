/*
 * Carries a wrapper from its dependency check to started services. CheckDependencies marks the
 * wrapper and starts the check, whose answer leads through ContinueWithinDeadline to either
 * RunSuccessSteps or Fail. The shared state is one static status per wrapper, owned by the
 * managers and reached through Status. CheckDependencies does not test whether a start is allowed,
 * so a caller has to ask SiblingInitilizing and InFlightOrDone first.
 */
#include "foundation/services/VendorStartup.h"

#include <array>
#include <exception>

#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/CrashReportManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "foundation/services/StepDeadline.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/services/VendorServices.h"

namespace VendorStartup {
namespace {
constexpr std::array kAll{VendorWrapper::RemoteConfig, VendorWrapper::Analytics, VendorWrapper::CrashReports};

const char* Name(VendorWrapper wrapper) {
    switch (wrapper) {
        case VendorWrapper::RemoteConfig:
            return "RemoteConfigManager";
        case VendorWrapper::Analytics:
            return "AnalyticsManager";
        case VendorWrapper::CrashReports:
            return "CrashReportManager";
    }
    return "?";
}

// Runs one wrapper's success step on its live instance; one that throws does not keep the others from
// starting.
void Succeed(VendorWrapper wrapper) {
    try {
        switch (wrapper) {
            case VendorWrapper::RemoteConfig:
                // A wrapper without a live instance is skipped, and its status is left alone.
                if (auto* manager = RemoteConfigManager::Instance()) manager->InitilizedSuccess();
                break;
            case VendorWrapper::Analytics:
                if (auto* manager = AnalyticsManager::Instance()) manager->InitilizedSuccess();
                break;
            case VendorWrapper::CrashReports:
                if (auto* manager = CrashReportManager::Instance()) manager->InitilizedSuccess();
                break;
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string(Name(wrapper)) + ".InitilizedSuccess failed: " + e.what());
    }
}

void Fail(VendorWrapper self, const CheckFailure& failure, const std::string& status) {
    // A sibling's success may have started this wrapper meanwhile; that start stands.
    if (Status(self) == InitilizeStatus::Initilized) return;
    // Set before the callback runs, so a callback that reads the status or tries again already
    // sees the failure.
    Status(self) = InitilizeStatus::Failed;
    // Either callback may be left unset, and calling an empty std::function would throw.
    if (failure.unavailable) failure.unavailable(status);
}

std::array<VendorWrapper, 2> SiblingsInOrder(VendorWrapper self) {
    switch (self) {
        case VendorWrapper::RemoteConfig:
            return {VendorWrapper::Analytics, VendorWrapper::CrashReports};
        case VendorWrapper::Analytics:
            return {VendorWrapper::RemoteConfig, VendorWrapper::CrashReports};
        case VendorWrapper::CrashReports:
            return {VendorWrapper::RemoteConfig, VendorWrapper::Analytics};
    }
    return {VendorWrapper::Analytics, VendorWrapper::CrashReports};
}
}  // namespace

// Returns a reference to the manager's own static, so assigning through it changes what the
// manager itself sees.
InitilizeStatus& Status(VendorWrapper wrapper) {
    switch (wrapper) {
        case VendorWrapper::RemoteConfig:
            return RemoteConfigManager::initilizeStatus;
        case VendorWrapper::Analytics:
            return AnalyticsManager::initilizeStatus;
        case VendorWrapper::CrashReports:
            return CrashReportManager::initilizeStatus;
    }
    return RemoteConfigManager::initilizeStatus;
}

// `self` is left out of the scan, so a wrapper's own running start does not count as a sibling's.
bool SiblingInitilizing(VendorWrapper self) {
    for (VendorWrapper other : kAll)
        if (other != self && Status(other) == InitilizeStatus::Initilizing) return true;
    return false;
}

bool InFlightOrDone(VendorWrapper self) {
    InitilizeStatus status = Status(self);
    return status == InitilizeStatus::Initilizing || status == InitilizeStatus::Initilized;
}

// Tests only that some network is reachable, not that a server answers.
bool IsInternetConnection() {
    return Application::internetReachability != NetworkReachability::NotReachable;
}

void CheckDependencies(VendorWrapper self, CheckFailure failure) {
    // Marked before the check starts, so a sibling that asks in the meantime already finds it in
    // flight.
    Status(self) = InitilizeStatus::Initilizing;
    ServiceTask<DependencyStatus> check;
    try {
        check = VendorServices::Dependencies().CheckAndFixDependencies();
    } catch (const std::exception& e) {
        // A start that threw is over: left initialising it would block every later attempt of the run.
        Status(self) = InitilizeStatus::Failed;
        if (failure.startThrew) failure.startThrew(e.what());
        return;
    }
    // The template argument is spelled out because lambdas cannot be deduced as std::function
    // parameters. Both lambdas copy `failure`, since they run after this call has returned.
    ContinueWithinDeadline<DependencyStatus>(
        check,
        [self, failure](const ServiceTask<DependencyStatus>& answer) {
            // Result() is read only once the task is known to have completed. A completed check
            // can still answer something other than Available, and then the name of that answer
            // becomes the failure text.
            if (answer.IsCompletedSuccessfully() && answer.Result() == DependencyStatus::Available) {
                RunSuccessSteps(self);
                return;
            }
            Fail(self, failure,
                 answer.IsCompletedSuccessfully() ? DependencyStatusName(answer.Result())
                 : answer.IsCanceled()            ? std::string("Canceled")
                                                  : "Faulted (" + answer.Exception() + ")");
        },
        [self, failure] { Fail(self, failure, "no answer in 30 s"); });
}

// The step of `self` runs whatever its status. Each sibling's status is read just before its turn,
// so one that an earlier step already brought to Initilized is not started twice, while one marked
// Failed gets another start.
void RunSuccessSteps(VendorWrapper self) {
    Succeed(self);
    for (VendorWrapper sibling : SiblingsInOrder(self))
        if (Status(sibling) != InitilizeStatus::Initilized) Succeed(sibling);
}

}  // namespace VendorStartup
