/*
 * Checks the timing of the queue that holds back ad analytics events. A push starts a 2.5 s wait,
 * after which events leave one per frame, at most twenty in a batch, and any remainder stays until
 * another push. The fixture reaches the queue through the mediation manager's static member,
 * pushes numbered events into it and reads them back as the vendor's LogEvent calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/AnalyticsManager.h"
#include "tests/ads/AdTestWorld.h"

namespace {

class AnalyticsSendQueueTest : public AdTestWorld {
protected:
    // Borrowed from AdMediationManager::analyticsQueue, which keeps ownership.
    AnalyticsSendQueue* queue = nullptr;
    void SetUp() override {
        Boot({}, [] {
            auto& analytics = GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
            analytics.isStartingInitilizeDelay = false;
        });
        ASSERT_TRUE(world.RunUntil([] { return AnalyticsManager::IsInitialized(); }, 1.0));
        queue = AdMediationManager::analyticsQueue.get();
        ASSERT_NE(queue, nullptr);
    }
    // The number goes into both the name and the parameter, so one detail string shows the order
    // and the pairing.
    void Push(int n) {
        queue->Push("Ad_Event_" + std::to_string(n), std::vector{AnalyticsParameter::Long("n", n)});
    }
    std::vector<ServiceCall> Sent() const {
        std::vector<ServiceCall> sent;
        for (const ServiceCall& call : vendor->CallsOf("LogEvent"))
            if (call.detail.rfind("Ad_Event_", 0) == 0) sent.push_back(call);
        return sent;
    }
};

TEST_F(AnalyticsSendQueueTest, ABurstWaitsTwoAndAHalfSecondsThenGoesOutOneAFrameTwentyAtMost) {
    const double firstPush = Time::realtimeSinceStartupAsDouble;
    for (int n = 0; n < 25; ++n) {
        Push(n);
        if (n % 5 == 4) world.RunFrames(6);  // the burst spreads over the first half second
    }
    world.RunFor(1.9);  // 2.4 s after the first push
    EXPECT_TRUE(Sent().empty()) << "nothing goes out while events are merged";
    world.RunFor(1.0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 20u);
    EXPECT_GE(sent[0].realtime, firstPush + 2.5 - 1e-9);
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].frame, sent[i - 1].frame + 1) << i;
    EXPECT_EQ(sent[0].detail, "Ad_Event_0 n=0") << "in the order pushed, with their parameters";
    EXPECT_EQ(queue->Pending(), 5u);
    world.RunFor(5.0);
    EXPECT_EQ(Sent().size(), 20u) << "the rest waits for the next push";

    // Five events are left over, so this push makes six: 20 + 6 = 26 sent in all, the older ones
    // first.
    Push(25);
    world.RunFor(2.4);
    EXPECT_EQ(Sent().size(), 20u);
    world.RunFor(0.5);
    sent = Sent();
    ASSERT_EQ(sent.size(), 26u);
    EXPECT_EQ(sent[20].detail, "Ad_Event_20 n=20");
    EXPECT_EQ(sent[25].detail, "Ad_Event_25 n=25");
}

TEST_F(AnalyticsSendQueueTest, SwitchedOffItDropsNewEventsButSendsTheQueuedOnes) {
    Push(0);
    Push(1);
    // The switch acts when an event is pushed, not when it is sent, so events 0 and 1 still go
    // out.
    mediation->isAdsAnalytics = false;
    Push(2);
    queue->Push("Ad_NameOnly", std::nullopt);
    world.RunFor(3.0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].detail, "Ad_Event_1 n=1");
    // Counts without the prefix filter, because Sent would not list Ad_NameOnly even if it had
    // gone out.
    EXPECT_EQ(vendor->CountOf("LogEvent"), 2u);
}

TEST_F(AnalyticsSendQueueTest, AnEventWithoutParametersGoesOutByNameAlone) {
    queue->Push("Ad_Interstitial_Show", std::nullopt);
    world.RunFor(3.0);
    auto calls = vendor->CallsOf("LogEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].detail, "Ad_Interstitial_Show");
}

}  // namespace
