/*
 * Runs the attribution, marketing and review wrappers together while the partners answer from a
 * thread of their own. The answers must be carried over to the main thread before a wrapper acts
 * on them, which is checked through the log lines they cause and through the thread recorded with
 * each partner call.
 */
#include <gtest/gtest.h>

#include "foundation/services/AttributionManager.h"
#include "foundation/services/InAppReviewManager.h"
#include "foundation/services/MarketingEventManager.h"
#include "tests/foundation/services/PartnerTestWorld.h"

namespace {

// Attribution, marketing and review answer from the partners' own thread while frames run.
class PartnerCallbacksConcurrencyTest : public PartnerTestWorld {
protected:
    void BootPartners() {
        // Has to come before the boot, since marketing calls its SDK during start-up and that
        // answer should come from the other thread too.
        partners->SetCallbacksConcurrent(true);
        BootWith([] {
            auto& attribution = GameObject::Create("AttributionManager").AddComponent<AttributionManager>();
            attribution.devKey = "AttrKey7Hidden00000000";
            attribution.isDebugLog = true;
            auto& marketing =
                GameObject::Create("MarketingEventManager").AddComponent<MarketingEventManager>();
            marketing.androidAccessToken = "token";
            marketing.androidAppId = "store.app";
            GameObject::Create("InAppReviewManager").AddComponent<InAppReviewManager>().isDebugLog = true;
        });
    }
};

TEST_F(PartnerCallbacksConcurrencyTest, EveryPartnerAnswerFromItsOwnThreadIsHandledOnTheMainThread) {
    partners->ScriptMarketingInit({true, 0, "ok", 0.0, false});
    partners->ScriptReviewRequest({ReviewErrorCode::NoError, 0.0, false});
    BootPartners();
    // The answer arrives in real thread time, not at a fixed frame, so the test waits for the
    // condition instead of running a set span.
    ASSERT_TRUE(world.RunUntilArrived([] { return MarketingEventManager::Instance()->IsInitialized(); }));
    world.RunFor(1.1);  // attribution starts after 1 s of game time
    ASSERT_TRUE(AttributionManager::Instance()->IsInitialized());

    ASSERT_TRUE(partners->FireConversion(ScriptedPartners::Conversion::DataFail, "timeout"));
    partners->FireRequestResponse({200, ""});
    partners->FireInAppResponse({503, "busy"});
    InAppReviewManager::Instance()->Review();
    ASSERT_TRUE(world.RunUntilArrived([&] {
        return AnyLineHas("didReceiveConversionDataWithError : timeout") &&
               AnyLineHas("OnRequestResponse, Status Code : 200") &&
               AnyLineHas("OnInAppResponse, Status Code : 503") && AnyLineHas("Request Completed.");
    }));
    // Lets the partners' thread finish first; the frames after it then handle whatever it queued
    // last, before the recorded calls are walked through.
    partners->Concurrent()->WaitIdle();
    world.RunFor(0.5);
    for (const PartnerCall& call : partners->Calls())
        EXPECT_TRUE(call.onMainThread) << call.method << " was called from a partner's thread";
}

}  // namespace
