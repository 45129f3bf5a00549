#pragma once
#include <string>

#include "platform/services/VendorServices.h"

/// How the program's local stand-ins of the vendor services behave.
struct LocalVendorOptions {
    /// Where the service files live; empty: Application::persistentDataPath when the services are made.
    std::string dataDir;
    /// The remote values to fetch; empty: `<dataDir>/remote-config.json`.
    std::string remoteConfigFile;
    /// How long the dependency check takes, in real seconds (a phone's check takes about this long).
    double dependencyCheckSeconds = 0.35;
    /// How long a fetch takes, in real seconds.
    double fetchSeconds = 0.25;
};

/// The local services: remote values from a JSON file, analytics events appended to
/// `<dataDir>/analytics.jsonl`, crash lines to `<dataDir>/crash.log`. Delays are measured on the
/// engine's real-time clock, so a headless run replays exactly.
VendorServiceSet MakeLocalVendor(const LocalVendorOptions& options = {});
