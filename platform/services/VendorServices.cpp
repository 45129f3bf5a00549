/*
 * Holds one process-wide set of service pointers and hands out references into it. Each accessor
 * goes through EnsureInstalled, which fills gaps with local services and attaches the main-thread
 * executor before the service is used. Reset empties the set, so the next access builds it again.
 */
#include "platform/services/VendorServices.h"

#include <utility>

#include "platform/core/StaticReset.h"
#include "platform/services/LocalVendor.h"
#include "platform/services/MainThreadExecutor.h"

namespace {
VendorServiceSet& Installed() {
    static VendorServiceSet set;
    return set;
}

// Each test starts with the local services unless it installs its own.
const bool resetRegistered = [] {
    StaticReset::Register("VendorServices", [] { VendorServices::Reset(); });
    return true;
}();

VendorServiceSet& EnsureInstalled() {
    VendorServiceSet& set = Installed();
    // Install takes a copy and assigns back into the same static object, so the reference held
    // here stays valid and sees the filled members.
    if (!set.dependencies || !set.remoteConfig || !set.analytics || !set.crashReports)
        VendorServices::Install(set);
    // A new engine (tests start one each) needs the executor attached again before tasks continue.
    MainThreadExecutor::AttachToRunningEngine();
    return set;
}
}  // namespace

void VendorServices::Install(VendorServiceSet services) {
    (void)resetRegistered;
    // The local set is built only when something is missing, and only the gaps are taken from it.
    if (!services.dependencies || !services.remoteConfig || !services.analytics || !services.crashReports) {
        VendorServiceSet local = MakeLocalVendor();
        if (!services.dependencies) services.dependencies = std::move(local.dependencies);
        if (!services.remoteConfig) services.remoteConfig = std::move(local.remoteConfig);
        if (!services.analytics) services.analytics = std::move(local.analytics);
        if (!services.crashReports) services.crashReports = std::move(local.crashReports);
    }
    Installed() = std::move(services);
    MainThreadExecutor::AttachToRunningEngine();
}

DependencyService& VendorServices::Dependencies() {
    return *EnsureInstalled().dependencies;
}

RemoteConfigService& VendorServices::RemoteConfig() {
    return *EnsureInstalled().remoteConfig;
}

AnalyticsService& VendorServices::Analytics() {
    return *EnsureInstalled().analytics;
}

CrashReportService& VendorServices::CrashReports() {
    return *EnsureInstalled().crashReports;
}

void VendorServices::Reset() {
    // The old services are released when this local goes out of scope, after the slot is already
    // empty, so a destructor that calls back in never meets a half-destroyed set.
    VendorServiceSet dropped = std::move(Installed());
    Installed() = {};
}
