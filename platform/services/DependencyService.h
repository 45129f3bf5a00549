#pragma once
#include "platform/services/ServiceTask.h"

/// What the vendor's dependency check found on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

/// The status's name as the vendor reports it ("Available", "UnavailableMissing", ...).
const char* DependencyStatusName(DependencyStatus status);

/// The vendor's shared platform set-up: the check its three services need once per run.
class DependencyService {
public:
    virtual ~DependencyService() = default;
    /// Checks (and where it can, fixes) what the services need on the device.
    virtual ServiceTask<DependencyStatus> CheckAndFixDependencies() = 0;
    /// Makes sure the vendor's default app object exists (the crash service hangs off it).
    virtual void TouchDefaultApp() = 0;
};
