#pragma once
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/CrashReportService.h"
#include "platform/services/DependencyService.h"
#include "platform/services/RemoteConfigService.h"

/// One vendor's four services, as a set the game is handed.
struct VendorServiceSet {
    /// The dependency check and default app.
    std::shared_ptr<DependencyService> dependencies;
    /// Remote configuration.
    std::shared_ptr<RemoteConfigService> remoteConfig;
    /// Analytics.
    std::shared_ptr<AnalyticsService> analytics;
    /// Crash reports.
    std::shared_ptr<CrashReportService> crashReports;
};

/// The vendor services the game calls: the local ones unless something else was installed (tests
/// install scripted ones). Main thread only.
class VendorServices {
public:
    /// Uses these services from now on; a member left empty gets the local service.
    static void Install(VendorServiceSet services);
    /// The dependency check and default app.
    static DependencyService& Dependencies();
    /// Remote configuration.
    static RemoteConfigService& RemoteConfig();
    /// Analytics.
    static AnalyticsService& Analytics();
    /// Crash reports.
    static CrashReportService& CrashReports();
    /// Forgets the installed services (the next use installs the local ones).
    static void Reset();
};
