#pragma once
#include "platform/services/DependencyService.h"

/// The local dependency check: everything the services need is there, after a short real-time delay.
class LocalDependencyService : public DependencyService {
public:
    /// `checkSeconds`: real seconds before the check answers.
    explicit LocalDependencyService(double checkSeconds) : checkSeconds(checkSeconds) {}
    /// Answers Available after the delay.
    ServiceTask<DependencyStatus> CheckAndFixDependencies() override;
    /// Nothing to make: the local services need no app object.
    void TouchDefaultApp() override {}

private:
    double checkSeconds;
};
