/*
 * Starts the analytics, crash-report and remote-configuration services against a scripted vendor
 * that answers from another thread, and checks that the three share one start-up chain. The
 * answers are scripted before the scene boots, then frames run until the remote values are in.
 * Results are read from the static statuses, the vendor's call counts and its logged events. One
 * test covers clean starts, the other a faulted first check followed by a retry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/VendorServiceObjects.h"
#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

// The vendor answers every start-up step from its own thread while frames run, as the real SDK does.
class VendorStartupConcurrencyTest : public ServiceTestWorld {
protected:
    void AnswerConcurrently(double latency) {
        for (ScriptedStep step : {ScriptedStep::DependencyCheck, ScriptedStep::ConfigSettings,
                                  ScriptedStep::Defaults, ScriptedStep::Fetch, ScriptedStep::Activate}) {
            StepScript script{StepOutcome::Ok, latency};
            script.concurrent = true;
            vendor->Script(step, script);
        }
    }
};

TEST_F(VendorStartupConcurrencyTest, AnswersFromTheVendorsThreadStartAllThreeAndFetchOnce) {
    for (const double latency : {0.0, 0.05}) {
        SCOPED_TRACE(testing::Message() << "latency " << latency);
        // FreshRun installs a new vendor, so the steps and remote values must be scripted after
        // it. The new vendor also starts the call counts below afresh for each latency.
        FreshRun();
        AnswerConcurrently(latency);
        vendor->SetRemoteValues({{"DamageControl", "0.5"}});
        BootWith([] { VendorServiceObjects::Create(); });
        RemoteConfigManager* remote = RemoteConfigManager::Instance();
        // Events sent from frames while the answers land go out once, in order.
        int sent = 0;
        // Each evaluation sends one event until 20 are out. Requiring sent == 20 as well keeps the
        // loop going when the fetch lands early, so the expected list is complete at either
        // latency.
        ASSERT_TRUE(world.RunUntilArrived([&] {
            if (sent < 20) AnalyticsManager::SendAnalytics("Frame_" + std::to_string(sent++));
            return remote->IsRemoteValueFetched() && sent == 20;
        }));
        world.RunFrames(2);
        EXPECT_EQ(AnalyticsManager::initilizeStatus, InitilizeStatus::Initilized);
        EXPECT_EQ(CrashReportManager::initilizeStatus, InitilizeStatus::Initilized);
        EXPECT_EQ(RemoteConfigManager::initilizeStatus, InitilizeStatus::Initilized);
        for (const char* once :
             {"CheckAndFixDependencies", "SetConfigSettings", "SetDefaults", "Fetch", "Activate"})
            EXPECT_EQ(vendor->CountOf(once), 1u) << once;
        // Starts at 0.0 so that a read which leaves the variable untouched fails the check for
        // 0.5.
        double damage = 0.0;
        remote->GetRemoteConfig(RemoteConfig_Key_Enum::DamageControl, RemoteConfig_Type::Double, damage);
        EXPECT_DOUBLE_EQ(damage, 0.5);
        std::vector<std::string> expected;
        for (int i = 0; i < 20; ++i)
            expected.push_back("Frame_" + std::to_string(i));
        EXPECT_EQ(Events(), expected);
        // Lets the vendor's thread finish before the next pass kills this world and replaces the
        // vendor.
        vendor->Concurrent()->WaitIdle();
    }
}

// A check that faults on the vendor's thread fails only its wrapper; the next start, again answered
// concurrently, starts all three.
TEST_F(VendorStartupConcurrencyTest, AFaultFromTheVendorsThreadIsAFailedStartAndTheNextOneRecovers) {
    AnswerConcurrently(0.0);
    StepScript fault{StepOutcome::Faulted, 0.0};
    fault.concurrent = true;
    // Overrides a single dependency check. The second one falls back to the Ok answer scripted
    // above, which is why two checks are counted at the end.
    vendor->ScriptOnce(ScriptedStep::DependencyCheck, fault);
    BootWith([] { VendorServiceObjects::Create(); });
    ASSERT_TRUE(
        world.RunUntilArrived([] { return AnalyticsManager::initilizeStatus == InitilizeStatus::Failed; }));
    AnalyticsManager::SendAnalytics("Retry");  // a send starts the chain again
    ASSERT_TRUE(
        world.RunUntilArrived([] { return RemoteConfigManager::Instance()->IsRemoteValueFetched(); }));
    EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 2u);
    EXPECT_EQ(AnalyticsManager::initilizeStatus, InitilizeStatus::Initilized);
    EXPECT_EQ(CrashReportManager::initilizeStatus, InitilizeStatus::Initilized);
    // The event that triggered the retry was sent while the service was in the failed state, yet
    // it must arrive, and only once.
    EXPECT_EQ(Events(), std::vector<std::string>{"Retry"});
    vendor->Concurrent()->WaitIdle();
}

}  // namespace
