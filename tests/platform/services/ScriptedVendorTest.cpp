/*
 * Checks the scripted vendor services, whose steps end with the outcome, delay and thread that a
 * script lays down. Install returns the controlling object; a test gives it scripts first, then
 * calls a step through VendorServices and follows the returned task while the world runs. The
 * later tests cover the order in which scripts are used and the path of remote values through
 * fetch and activation.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/services/ScriptedVendor.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ScriptedVendorTest, EachOutcomeEndsTheStepAsScriptedAfterItsLatency) {
    struct Case {
        StepOutcome outcome;
        bool worker;
        TaskStatus expected;  // Running: never ends
    };
    const Case cases[] = {{StepOutcome::Ok, false, TaskStatus::RanToCompletion},
                          {StepOutcome::Ok, true, TaskStatus::RanToCompletion},
                          {StepOutcome::Faulted, true, TaskStatus::Faulted},
                          {StepOutcome::Canceled, false, TaskStatus::Canceled},
                          {StepOutcome::NeverCompletes, false, TaskStatus::Running}};
    for (const Case& c : cases) {
        // A new world for each case starts the clock at zero, which the recorded call time below
        // relies on.
        TestWorld world;
        auto vendor = ScriptedVendor::Install();
        vendor->Script(ScriptedStep::DependencyCheck, {c.outcome, 0.5, c.worker, "no services"});
        ServiceTask<DependencyStatus> check = VendorServices::Dependencies().CheckAndFixDependencies();
        // 0.45 s is short of the scripted 0.5 s and the next 0.1 s passes it. A step that never
        // completes is still Running then.
        world.RunFor(0.45);
        EXPECT_FALSE(check.IsCompleted()) << StepOutcomeName(c.outcome);
        world.RunFor(0.1);
        EXPECT_EQ(check.Status(), c.expected) << StepOutcomeName(c.outcome);
        if (c.expected == TaskStatus::Faulted) {
            EXPECT_EQ(check.Exception(), "no services");
        }
        ASSERT_EQ(vendor->CountOf("CheckAndFixDependencies"), 1u);
        // The time is taken when the call is made and not when the step ends, so it is 0 although
        // 0.55 s have gone by.
        EXPECT_DOUBLE_EQ(vendor->CallsOf("CheckAndFixDependencies")[0].realtime, 0.0);
    }
}

// A concurrent step ends on the vendor's own thread after the call returned, never on the caller's.
TEST(ScriptedVendorTest, AConcurrentStepEndsOnTheVendorsThreadWhileTheCallerGoesOn) {
    TestWorld world;
    auto vendor = ScriptedVendor::Install();
    StepScript script{StepOutcome::Ok, 0.0};
    script.concurrent = true;
    vendor->Script(ScriptedStep::Activate, script);
    // Puts values in place as if already fetched, so Activate has something new to report without
    // a Fetch step.
    vendor->Values().SetFetched({{"DamageControl", "0.5"}});
    ServiceTask<bool> activation = VendorServices::RemoteConfig().Activate();
    std::thread::id endedOn;
    bool continued = false;
    activation.ContinueWithOnMainThread(
        [&](const ServiceTask<bool>& task) { continued = task.IsCompletedSuccessfully() && task.Result(); });
    // Work queued here runs on the same vendor thread as the step, so it can note that thread's
    // id.
    vendor->Concurrent()->Run([&] { endedOn = std::this_thread::get_id(); });  // after the step's own work
    ASSERT_TRUE(world.RunUntilArrived([&] { return continued; }));
    // Waits until the vendor's thread has written endedOn, which is read next and was captured by
    // reference.
    vendor->Concurrent()->WaitIdle();
    EXPECT_NE(endedOn, std::this_thread::get_id());
    EXPECT_EQ(VendorServices::RemoteConfig().GetValue("DamageControl").text, "0.5");
}

TEST(ScriptedVendorTest, OneOffScriptsComeFirstThenTheStandingOne) {
    TestWorld world;
    auto vendor = ScriptedVendor::Install();
    // One-off scripts are used up in the order they were added: the first call throws, the second
    // faults, and the standing Canceled script answers the third and fourth.
    vendor->ScriptOnce(ScriptedStep::Fetch, {StepOutcome::ThrowsOnStart});
    vendor->ScriptOnce(ScriptedStep::Fetch, {StepOutcome::Faulted});
    vendor->Script(ScriptedStep::Fetch, {StepOutcome::Canceled});
    // ThrowsOnStart throws out of the call itself and gives no task, while Faulted returns a task
    // that has already failed.
    EXPECT_THROW(VendorServices::RemoteConfig().Fetch(0), std::runtime_error);
    EXPECT_TRUE(VendorServices::RemoteConfig().Fetch(0).IsFaulted());
    EXPECT_TRUE(VendorServices::RemoteConfig().Fetch(0).IsCanceled());
    EXPECT_TRUE(VendorServices::RemoteConfig().Fetch(0).IsCanceled());
    // The call that threw is counted as well.
    EXPECT_EQ(vendor->CountOf("Fetch"), 4u);
}

TEST(ScriptedVendorTest, AFetchServesTheScriptedValuesOnceActivated) {
    TestWorld world;
    auto vendor = ScriptedVendor::Install();
    vendor->SetRemoteValues({{"DamageControl", "0.5"}});
    RemoteConfigService& service = VendorServices::RemoteConfig();
    service.SetDefaults({{"DamageControl", "1.0"}});
    service.Fetch(0);
    // The fetch alone changes nothing: the default is served until Activate runs.
    EXPECT_EQ(service.GetValue("DamageControl").text, "1.0");
    service.Activate();
    EXPECT_EQ(service.GetValue("DamageControl").text, "0.5");
    EXPECT_EQ(service.GetValue("DamageControl").source, ValueSource::Remote);
    // Reads now throw even though the value is active, which lets a caller's handling of failed
    // reads be tested.
    vendor->SetThrowOnValueRead(true);
    EXPECT_THROW(service.GetValue("DamageControl"), std::runtime_error);
}

}  // namespace
