#include "foundation/services/ServiceStatics.h"

#include "foundation/services/AnalyticsManager.h"
#include "foundation/services/CrashReportManager.h"
#include "foundation/services/RemoteConfigManager.h"
#include "platform/core/StaticReset.h"

namespace ServiceStatics {
namespace {
// Registered as the program loads, so even statics touched before any wrapper exists are reset.
const bool registeredAtLoad = (EnsureRegistered(), true);
}  // namespace

void EnsureRegistered() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    StaticReset::Register("VendorServiceWrappers", [] { ResetAll(); });
}

void ResetAll() {
    RemoteConfigManager::instance = nullptr;
    RemoteConfigManager::initilizeStatus = InitilizeStatus::None;
    RemoteConfigManager::FetchCompleteEvent().Clear();
    AnalyticsManager::ResetStatics();
    CrashReportManager::ResetStatics();
}

}  // namespace ServiceStatics
