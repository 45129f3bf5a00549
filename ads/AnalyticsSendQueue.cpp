/*
 * Collects analytics events in a mutex-guarded deque and sends them oldest first from a single
 * coroutine. Push starts that coroutine only while isFlushing is false, so events pushed during
 * the wait or the sending join the running flush.
 */
#include "ads/AnalyticsSendQueue.h"

#include <exception>

#include "ads/AdMediationManager.h"
#include "foundation/services/AnalyticsManager.h"
#include "platform/core/GameObject.h"

void AnalyticsSendQueue::Push(std::string eventName,
                              std::optional<std::vector<AnalyticsParameter>> parameters) {
    if (auto* owner = GetComponent<AdMediationManager>(); owner && !owner->isAdsAnalytics) return;
    {
        std::lock_guard lock(mutex);
        _queue.push_back({std::move(eventName), std::move(parameters)});
    }
    if (isFlushing) return;
    isFlushing = true;
    StartCoroutine("SendEventsAfterDelay", SendEventsAfterDelay());
}

std::size_t AnalyticsSendQueue::Pending() const {
    std::lock_guard lock(mutex);
    return _queue.size();
}

bool AnalyticsSendQueue::TryPop(QueuedEvent& event) {
    std::lock_guard lock(mutex);
    if (_queue.empty()) return false;
    event = std::move(_queue.front());
    _queue.pop_front();
    return true;
}

Routine AnalyticsSendQueue::SendEventsAfterDelay() {
    // A burst (several kinds loading at once, a paid impression) becomes a trickle of one event a frame.
    co_await WaitForSecondsRealtime(delayToMergeEvent);
    QueuedEvent event;
    // The count is tested before TryPop, so reaching maxEventSend leaves the next event in the
    // queue instead of popping and losing it.
    for (int sent = 0; sent < maxEventSend && TryPop(event); ++sent) {
        try {
            if (event.parameters)
                AnalyticsManager::SendAnalytics(event.name, *event.parameters);
            else
                AnalyticsManager::SendAnalytics(event.name);
        } catch (const std::exception& e) {
            // A failed send is reported and the loop goes on; an exception leaving here would skip
            // the reset of isFlushing below.
            AdMediationManager::SendExceptionToCrashReports_Static(e, "", "SendEventsAfterDelay");
        }
        co_await NextFrame();
    }
    isFlushing = false;
}
