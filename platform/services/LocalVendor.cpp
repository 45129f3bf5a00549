/*
 * Builds the set of local services from the options, settling the file paths first and then
 * handing out paths and delays. The folder is read from Application here, so a later change of the
 * persistent path does not alter the paths passed on.
 */
#include "platform/services/LocalVendor.h"

#include <memory>

#include "platform/app/Application.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalCrashReportService.h"
#include "platform/services/LocalDependencyService.h"
#include "platform/services/LocalRemoteConfigService.h"

VendorServiceSet MakeLocalVendor(const LocalVendorOptions& options) {
    std::string dir = options.dataDir.empty() ? Application::persistentDataPath : options.dataDir;
    // Without a data folder the services keep nothing on disk rather than write into the working folder.
    auto inDir = [&dir](const char* name) { return dir.empty() ? std::string() : dir + "/" + name; };
    // With dataDir /tmp/a and no file option this is /tmp/a/remote-config.json; an explicit
    // remoteConfigFile is used as given, not placed under dataDir.
    std::string valuesFile =
        options.remoteConfigFile.empty() ? inDir("remote-config.json") : options.remoteConfigFile;
    VendorServiceSet set;
    set.dependencies = std::make_shared<LocalDependencyService>(options.dependencyCheckSeconds);
    set.remoteConfig = std::make_shared<LocalRemoteConfigService>(valuesFile, options.fetchSeconds);
    set.analytics = std::make_shared<LocalAnalyticsService>(inDir("analytics.jsonl"));
    set.crashReports = std::make_shared<LocalCrashReportService>(inDir("crash.log"));
    return set;
}
