#pragma once
#include <string>

#include "platform/services/PartnerServices.h"

/// How the program's local stand-ins of the partner services behave. The ad network they see (fill,
/// load delay, show duration, revenue) is the device's: AdNetwork, set by the device profile.
struct LocalPartnerOptions {
    /// Where `services.log` lives; empty: Application::persistentDataPath when the services are made.
    std::string dataDir;
    /// Real seconds the attribution SDK takes to answer a request.
    double attributionResponseSeconds = 0.4;
    /// Real seconds the marketing SDK takes to initialise.
    double marketingInitSeconds = 0.3;
    /// Real seconds each step of the review flow takes.
    double reviewStepSeconds = 0.3;
    /// Real seconds the ad SDK takes to initialise.
    double adInitSeconds = 0.3;
};

/// The local services. Each logs its calls and callbacks to `<dataDir>/services.log` (never a key or a
/// token), answers after its delay on the engine's real-time clock and calls back from a worker thread.
PartnerServiceSet MakeLocalPartners(const LocalPartnerOptions& options = {});
