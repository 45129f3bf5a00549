/*
 * Checks when RemoteConfigManager raises its fetch-complete event and when it must stay silent.
 * After a start, the manager fetches, activates, waits 0.3 s, calls the handlers on the main
 * thread and then sets its fetched flag. Handlers are registered through a static accessor, so
 * they can be added before the manager exists and from another thread. The second test breaks the
 * fetch or the activation in turn and expects defaults, no event and no second fetch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

class FetchCompleteEventTest : public ServiceTestWorld {
protected:
    // Null until Boot has run, so handlers that read it may be called only after that.
    RemoteConfigManager* manager = nullptr;
    void Boot() {
        BootWith([] { MakeRemoteConfig({{"SplashAppOpen", "True"}}); });
        manager = RemoteConfigManager::Instance();
    }
};

TEST_F(FetchCompleteEventTest, HandlersFromAnyThreadAreCalledOnTheMainThreadAfterTheSteps) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    bool flagWhenCalled = true;
    int removedCalls = 0, goodCalls = 0;
    double activatedAt = -1.0, raisedAt = -1.0;
    Boot();
    // The thread is joined at once, so registering happens off the main thread but is over before
    // frames run. The handlers refer to local variables, which outlive the runs below.
    std::thread([&] {
        RemoteConfigManager::FetchCompleteEvent().Add([&] {
            calledOn = std::this_thread::get_id();
            flagWhenCalled = manager->_isRemoteValueFetched;
            raisedAt = Time::realtimeSinceStartupAsDouble;
        });
        int removed = RemoteConfigManager::FetchCompleteEvent().Add([&] { ++removedCalls; });
        // Placed ahead of the counting handler on purpose: the exception must be logged without
        // keeping the handlers after it from being called.
        RemoteConfigManager::FetchCompleteEvent().Add([] { throw std::runtime_error("listener broke"); });
        RemoteConfigManager::FetchCompleteEvent().Add([&] { ++goodCalls; });
        RemoteConfigManager::FetchCompleteEvent().Remove(removed);
    }).join();

    ASSERT_TRUE(world.RunUntil([&] { return vendor->CountOf("Activate") > 0; }, 3.0));
    activatedAt = CallTime("Activate") + kFrame;  // the activation's answer a frame later
    ASSERT_TRUE(world.RunUntil([&] { return manager->IsRemoteValueFetched(); }, 3.0));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_FALSE(flagWhenCalled) << "the event comes before the flag";
    EXPECT_NEAR(raisedAt - activatedAt, 0.3, 2 * kFrame);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(goodCalls, 1);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "listener broke"));
    world.RunFor(2.0);
    EXPECT_EQ(goodCalls, 1) << "raised once in a run";
}

TEST_F(FetchCompleteEventTest, AFailedFetchOrActivationRaisesNothingAndNeverFetchesAgain) {
    struct Case {
        ScriptedStep step;
        StepOutcome outcome;
        const char* logged;
    };
    const Case cases[] = {
        {ScriptedStep::Fetch, StepOutcome::Faulted, "Fetch failed: "},
        {ScriptedStep::Fetch, StepOutcome::Canceled, "Fetch failed: "},
        {ScriptedStep::Fetch, StepOutcome::ThrowsOnStart, "Exception on FetchRemoteConfigValues(), Error : "},
        {ScriptedStep::Activate, StepOutcome::Faulted, "Failed to activate fetched Remote Config values."},
        {ScriptedStep::Activate, StepOutcome::ThrowsOnStart, "Exception on FetchComplete(), Error : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        FreshRun();
        vendor->Script(c.step, {c.outcome});
        // The server says False while the default is True, and the local variable below starts as
        // false. Reading true therefore means that the default answered, and not a fetched value
        // or an untouched variable.
        vendor->SetRemoteValues({{"SplashAppOpen", "False"}});
        int raised = 0;
        RemoteConfigManager::FetchCompleteEvent().Add([&] { ++raised; });
        Boot();
        world.RunFor(2.0);
        bool splash = false;
        manager->GetRemoteConfig(RemoteConfig_Key_Enum::SplashAppOpen, RemoteConfig_Type::Boolean, splash);
        // More time after the read shows that asking for a value does not start another fetch.
        world.RunFor(1.0);
        EXPECT_TRUE(world.Logged(LogLevel::Error, c.logged));
        EXPECT_EQ(raised, 0);
        EXPECT_FALSE(manager->IsRemoteValueFetched());
        EXPECT_TRUE(manager->_isInitialized);
        EXPECT_TRUE(splash) << "the service's default answers";
        EXPECT_EQ(vendor->CountOf("Fetch"), 1u);
    }
}

}  // namespace
