/*
 * Runs the ad flow with the partner's callbacks coming from a second thread and checks that the
 * game sees them on its own. The tests wait by running frames until a result has arrived, since
 * its moment is not fixed. The recorded partner calls are then checked in the other direction: the
 * game must have made them from the main thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/AnalyticsManager.h"
#include "platform/time/Time.h"
#include "tests/ads/AdTestWorld.h"

namespace {

// The ad SDK answers from its own thread while frames run: initialisation, loads, the show's events, the
// reward, the close and the paid impression all land mid-frame and must reach the game through the queue.
class AdCallbacksConcurrencyTest : public AdTestWorld {
protected:
    std::vector<bool> answers;
    void BootConcurrent() {
        partners->SetCallbacksConcurrent(true);
        Boot();
        mediation->CheckInitialization(true, nullptr);
        ASSERT_TRUE(world.RunUntilArrived(
            [&] { return mediation->initilizeStatus == AdMediationManager::InitilizeStatus::Initilized; }));
    }
};

TEST_F(AdCallbacksConcurrencyTest, ARewardedAdLoadedShownAndPaidOnTheSdksThreadAnswersOnceOnTheMainThread) {
    BootConcurrent();
    partners->SetAdLoadLatency(0.05);
    ads->LoadRewardedAd();
    ASSERT_TRUE(world.RunUntilArrived([&] { return ads->IsRewardedLoaded(); }));
    const AdHandle handle = partners->LastHandle(AdFormat::Rewarded);

    ads->ShowRewardedAd([&](bool watched) { answers.push_back(watched); });
    // Showing an ad also freezes the game, so both the flag and the stopped time scale are awaited
    // before the ad is finished.
    ASSERT_TRUE(world.RunUntilArrived([&] {
        return mediation->IsSdkShowingFullScreenAd && Time::timeScale == 0.0f;
    })) << "the Opened event crossed to the main thread";
    ASSERT_TRUE(partners->FirePaid(handle, AdValue{2500, "USD", AdPrecision::Precise}));
    ASSERT_TRUE(partners->FinishShow(handle, true));  // the reward, then the close, in the SDK's order
    ASSERT_TRUE(world.RunUntilArrived([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true}) << "watched through: the reward came before the close";
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // First the other thread runs dry, then a second of frames empties the queue. Only after both
    // does a count of one rule out a late second answer.
    partners->Concurrent()->WaitIdle();
    world.RunFor(1.0);
    EXPECT_EQ(answers.size(), 1u) << "answered exactly once";
    for (const PartnerCall& call : partners->Calls())
        EXPECT_TRUE(call.onMainThread) << call.method << " was called from the SDK's thread";
}

TEST_F(AdCallbacksConcurrencyTest, ManyLoadsAnsweredWhileFramesRunAllLandOnce) {
    BootConcurrent();
    // One frame between rounds lets answers to earlier requests land while new ones are being
    // made.
    for (int i = 0; i < 10; ++i) {
        ads->LoadInterstitial();
        ads->LoadRewardedAd();
        world.RunFrames(1);
    }
    // The count of callbacks run shows that the second thread really took part.
    ASSERT_TRUE(world.RunUntilArrived([&] {
        return partners->Concurrent()->Ran() > 0 && ads->IsInterstitialLoaded(false) &&
               ads->IsRewardedLoaded();
    }));
    partners->Concurrent()->WaitIdle();
    world.RunFor(0.5);
    for (const PartnerCall& call : partners->Calls())
        EXPECT_TRUE(call.onMainThread) << call.method << " was called from the SDK's thread";
}

}  // namespace
