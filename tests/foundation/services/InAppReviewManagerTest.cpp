/*
 * Checks the review wrapper against scripted partner services: a flow is requested and then
 * launched, a failure of either step ends in an error line, and the wrapper can be asked again
 * afterwards. A test sets up the partner or the network, builds the scene through Boot, calls
 * Review and lets time run before it reads the recorded partner calls and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/services/InAppReviewManager.h"
#include "platform/app/Application.h"
#include "tests/foundation/services/PartnerTestWorld.h"

namespace {

class InAppReviewManagerTest : public PartnerTestWorld {
protected:
    InAppReviewManager* manager = nullptr;
    void Boot() {
        // The component exists once the boot has built the scene, so the instance is fetched
        // afterwards. The final false leaves remote configuration out of this scene.
        BootWith(
            [] {
                GameObject::Create("InAppReviewManager").AddComponent<InAppReviewManager>().isDebugLog = true;
            },
            false);
        manager = InAppReviewManager::Instance();
    }
};

TEST_F(InAppReviewManagerTest, TwoCallsInOneFrameAskOnceAndALaterCallAsksAgain) {
    partners->ScriptReviewRequest({ReviewErrorCode::NoError, 0.2, false});
    Boot();
    manager->Review();
    // The request takes 0.2 s to answer, so this call arrives while the first is still in flight
    // and must not add a second request.
    manager->Review();
    world.RunFor(1.0);
    EXPECT_EQ(partners->CountOf("RequestReviewFlow"), 1u);
    auto launches = partners->CallsOf("LaunchReviewFlow");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].detail, "scripted-flow") << "the launch gets the flow the request prepared";
    EXPECT_TRUE(AnyLineHas("Request Sent."));
    EXPECT_TRUE(AnyLineHas("Request Completed."));
    manager->Review();
    world.RunFor(1.0);
    EXPECT_EQ(partners->CountOf("RequestReviewFlow"), 2u) << "the once-per-player rule is the caller's";
}

TEST_F(InAppReviewManagerTest, OfflineNothingIsRequestedOrLogged) {
    Boot();
    Application::internetReachability = NetworkReachability::NotReachable;
    // Clearing after the boot drops whatever start-up wrote, so an empty log at the end speaks for
    // Review alone.
    world.ClearLog();
    manager->Review();
    world.RunFor(1.0);
    EXPECT_EQ(partners->CountOf("RequestReviewFlow"), 0u);
    EXPECT_TRUE(world.Log().empty());
}

TEST_F(InAppReviewManagerTest, ServiceErrorsAreLoggedWithTheirCodeNamesAndLeaveItIdle) {
    struct Case {
        // Chooses the step that receives the script. A launch failure needs a request that
        // succeeded first, hence the expected launch count of 1 in that row and 0 in the others.
        bool requestFails;
        ScriptedPartners::ReviewScript script;
        bool throws;
        const char* logged;
    };
    const Case cases[] = {
        {true, {ReviewErrorCode::ErrorRequestingFlow, 0.0, false}, false, "Error 1: ErrorRequestingFlow"},
        {true, {ReviewErrorCode::StoreNotFound, 0.0, false}, false, "Error 1: StoreNotFound"},
        {false, {ReviewErrorCode::ErrorLaunchingFlow, 0.0, false}, false, "Error 2: ErrorLaunchingFlow"},
        {true, {ReviewErrorCode::NoError, 0.0, true}, false, "Error 1: scripted review failure"},
        {true, {}, true, "Error 1: scripted review failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Gives each row new partners, so call counts restart at zero; the scripting has to follow
        // it, or it would go to the discarded ones.
        FreshRun();
        if (c.requestFails)
            partners->ScriptReviewRequest(c.script);
        else
            partners->ScriptReviewLaunch(c.script);
        partners->SetThrowOn("review", c.throws);
        Boot();
        manager->Review();
        world.RunFor(0.5);
        EXPECT_TRUE(AnyLineHas(c.logged));
        EXPECT_FALSE(AnyLineHas("Request Completed."));
        EXPECT_EQ(partners->CountOf("LaunchReviewFlow"), c.requestFails ? 0u : 1u);
        EXPECT_FALSE(manager->ReviewRoutineTemp.IsRunning());
        partners->SetThrowOn("review", false);
        manager->Review();
        world.RunFor(0.5);
        EXPECT_EQ(partners->CountOf("RequestReviewFlow"), 2u) << "idle again, so it asks again";
    }
}

TEST_F(InAppReviewManagerTest, ARequestInterruptedByDisablingLeavesItIdleAndTheNextStartsAfresh) {
    partners->ScriptReviewRequest({ReviewErrorCode::NoError, 1.0, false});
    partners->ScriptReviewRequest({ReviewErrorCode::NoError, 0.1, false});
    Boot();
    manager->Review();
    // Stops half way through the first request, which is due to answer at 1.0 s. The later run of
    // 2.0 s goes past that moment, so a single launch shows the old answer was ignored.
    world.RunFor(0.5);
    manager->SetEnabled(false);
    EXPECT_FALSE(manager->ReviewRoutineTemp.IsRunning());
    manager->SetEnabled(true);
    manager->Review();
    world.RunFor(2.0);
    EXPECT_EQ(partners->CountOf("RequestReviewFlow"), 2u);
    EXPECT_EQ(partners->CountOf("LaunchReviewFlow"), 1u)
        << "the interrupted request's answer launches nothing";
}

}  // namespace
