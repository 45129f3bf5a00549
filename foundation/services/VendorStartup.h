#pragma once
#include <functional>
#include <string>

#include "foundation/services/InitilizeStatus.h"

/// The three wrappers of the vendor's services.
enum class VendorWrapper { RemoteConfig, Analytics, CrashReports };

/// The start-up the three wrappers share: the vendor's dependency check must succeed once per run, only
/// one check is in flight at a time, and the first one that succeeds starts all three services.
namespace VendorStartup {

/// The static start-up status of a wrapper.
InitilizeStatus& Status(VendorWrapper wrapper);
/// True while a wrapper other than `self` is initialising: no second check may start then.
bool SiblingInitilizing(VendorWrapper self);
/// True while the wrapper's own start is in flight or done (`None` and `Failed` may start again).
bool InFlightOrDone(VendorWrapper self);
/// Whether the device reaches the internet.
bool IsInternetConnection();

/// What a wrapper is told when its check does not succeed; its status is already `Failed` then.
struct CheckFailure {
    /// The check answered something other than available, faulted, was cancelled or did not answer in
    /// time (its text).
    std::function<void(const std::string& status)> unavailable;
    /// Starting the check threw (the exception's text).
    std::function<void(const std::string& what)> startThrew;
};

/// Marks `self` initialising and starts the dependency check. Its answer arrives on the main thread: an
/// available result runs RunSuccessSteps(self); anything else, or no answer within 30 s of real time,
/// sets `Failed` and calls `failure` (a later answer is then ignored).
void CheckDependencies(VendorWrapper self, CheckFailure failure);
/// The success step of `self`, then that of each sibling not yet `Initilized`, in the wrapper's order
/// (remote configuration: analytics, crash reports; analytics: remote configuration, crash reports;
/// crash reports: remote configuration, analytics).
void RunSuccessSteps(VendorWrapper self);

}  // namespace VendorStartup
