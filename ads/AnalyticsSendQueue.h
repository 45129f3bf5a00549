#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/services/AnalyticsService.h"

/// The ad layer's analytics events, merged: the first push after an idle spell starts a flush 2.5 s of
/// real time later, which sends one event per frame, at most 20, through AnalyticsManager. What is left
/// waits for the next push. Lives on the ad-mediation manager's object; pushes are dropped while its
/// `isAdsAnalytics` is off.
class AnalyticsSendQueue : public Behaviour {
public:
    /// Real seconds from the first push to the first send.
    float delayToMergeEvent = 2.5f;
    /// Events sent per flush at most.
    int maxEventSend = 20;
    /// A flush is waiting or sending.
    bool isFlushing = false;

    /// Adds an event (its parameters, or none for a name-only event). Any thread may push.
    void Push(std::string eventName, std::optional<std::vector<AnalyticsParameter>> parameters);
    /// Events waiting.
    std::size_t Pending() const;

    /// A flush stopped with its object starts again with the next push.
    void OnDisable() override { isFlushing = false; }

private:
    struct QueuedEvent {
        std::string name;
        std::optional<std::vector<AnalyticsParameter>> parameters;
    };
    bool TryPop(QueuedEvent& event);
    Routine SendEventsAfterDelay();

    mutable std::mutex mutex;
    std::deque<QueuedEvent> _queue;
};
