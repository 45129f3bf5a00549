#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/services/MainThreadExecutor.h"
#include "platform/services/ServiceTask.h"

/// A start-up step of the vendor's services that has not answered after this much real time counts as
/// failed: left waiting, it would keep every wrapper that waits on it starting for the whole run.
inline constexpr double kStartStepTimeoutSeconds = 30.0;

/// Runs `next` on the main thread when `task` ends, or `timedOut` instead when it has not ended after
/// kStartStepTimeoutSeconds of real time (the engine's clock). Only the first of the two runs; a task
/// that ends later is ignored.
template <class T>
void ContinueWithinDeadline(const ServiceTask<T>& task, std::function<void(const ServiceTask<T>&)> next,
                            std::function<void()> timedOut) {
    // Both sides run on the main thread, so a plain flag settles which one came first.
    auto settled = std::make_shared<bool>(false);
    task.ContinueWithOnMainThread([settled, next = std::move(next)](const ServiceTask<T>& ended) {
        if (*settled) return;
        *settled = true;
        next(ended);
    });
    MainThreadExecutor::PostAfterRealtime(kStartStepTimeoutSeconds,
                                          [settled, timedOut = std::move(timedOut)] {
                                              if (*settled) return;
                                              *settled = true;
                                              timedOut();
                                          });
}
