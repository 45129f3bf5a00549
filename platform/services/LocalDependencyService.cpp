/*
 * Returns a pending task at once and completes it as Available on the main thread's executor after
 * checkSeconds.
 */
#include "platform/services/LocalDependencyService.h"

ServiceTask<DependencyStatus> LocalDependencyService::CheckAndFixDependencies() {
    TaskCompletionSource<DependencyStatus> source;
    MainThreadExecutor::PostAfterRealtime(checkSeconds,
                                          [source] { source.TrySetResult(DependencyStatus::Available); });
    return source.Task();
}
