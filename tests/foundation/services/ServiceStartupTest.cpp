/*
 * Checks how the analytics, crash report and remote configuration wrappers share one start:
 * whichever checks the dependencies first brings up the other two when it succeeds. The scripted
 * vendor sets how long each step takes and whether it fails, and the tests compare call times,
 * statuses and events with the expected timetable. A wrapper does not begin its own start while a
 * sibling is initialising; the crash wrapper tries again later, and a read of remote configuration
 * can start the chain anew. Start delays and step deadlines run on real time, while the crash
 * retry and the events after a success follow game time, so several tests change the time scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/VendorServiceObjects.h"
#include "platform/app/Application.h"
#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

class ServiceStartupTest : public ServiceTestWorld {
protected:
    // These point into the running world and are taken again after each boot; a pointer from
    // before FreshRun belongs to a world that is gone.
    RemoteConfigManager* remoteConfig = nullptr;
    AnalyticsManager* analytics = nullptr;
    CrashReportManager* crashReports = nullptr;

    // The three objects as the game's start-up creates them: delays 0.1, 0.3 and 0.4 s of real time.
    void BootServices() {
        BootWith([] { VendorServiceObjects::Create(); });
        remoteConfig = RemoteConfigManager::Instance();
        analytics = AnalyticsManager::Instance();
        crashReports = CrashReportManager::Instance();
    }
    // The statuses are static members of the wrappers. Plain functions that return them can be
    // stored in a table, as the thirty-second test does.
    static InitilizeStatus RemoteConfigStatus() { return RemoteConfigManager::initilizeStatus; }
    static InitilizeStatus AnalyticsStatus() { return AnalyticsManager::initilizeStatus; }
    static InitilizeStatus CrashStatus() { return CrashReportManager::initilizeStatus; }
    double DamageControl() {
        // Neither the default 1.0 nor the fetched 0.5, so a read that left the variable untouched
        // would be noticed. The read is not passive: when nothing is running or ready, it starts
        // the chain, and several tests rely on that.
        double value = -1.0;
        remoteConfig->GetRemoteConfig(RemoteConfig_Key_Enum::DamageControl, RemoteConfig_Type::Double, value,
                                      "");
        return value;
    }
};

// The start of a run with the analytics check still in flight when the other two wrappers start.
TEST_F(ServiceStartupTest, TheSharedStartKeepsItsTimetableOnBothClocks) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        FreshRun();
        // Analytics asks at 0.1 s and gets its answer after 0.45 s, so the starts at 0.3 s and 0.4
        // s both fall while its check is in flight.
        vendor->Script(ScriptedStep::DependencyCheck, {StepOutcome::Ok, 0.35});
        vendor->Script(ScriptedStep::Fetch, {StepOutcome::Ok, 0.25});
        vendor->SetRemoteValues({{"DamageControl", "0.5"}});
        Time::timeScale = scale;
        BootWith([] { VendorServiceObjects::Create(); });
        remoteConfig = RemoteConfigManager::Instance();
        crashReports = CrashReportManager::Instance();
        double fetchedAt = -1.0, remoteEventAt = -1.0, analyticsEventAt = -1.0, crashEventAt = -1.0;
        // The handlers are added after the boot and before time runs on, early enough for the
        // first event.
        RemoteConfigManager::FetchCompleteEvent().Add(
            [&] { fetchedAt = Time::realtimeSinceStartupAsDouble; });
        remoteConfig->onInitilizedEvent.Add([&] { remoteEventAt = Time::realtimeSinceStartupAsDouble; });
        AnalyticsManager::Instance()->onInitilizedEvent.Add(
            [&] { analyticsEventAt = Time::realtimeSinceStartupAsDouble; });
        crashReports->onInitilizedEvent.Add([&] { crashEventAt = Time::realtimeSinceStartupAsDouble; });

        // Stops between the last start at 0.4 s and the answer of the check just after 0.45 s.
        world.RunFor(0.42);
        // The crash wrapper (0.3 s) and remote configuration (0.4 s) found analytics initialising.
        EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Initilizing);
        EXPECT_EQ(CrashStatus(), InitilizeStatus::None);
        EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::None);
        EXPECT_TRUE(crashReports->IsInvoking("InitializeCrashReports"));
        EXPECT_DOUBLE_EQ(DamageControl(), 1.0) << "the built-in default before readiness";

        // Runs past the crash wrapper's retry, 5 s of game time after 0.3 s: to 5.8 s in all at
        // full speed and 10.8 s at half speed, less the 0.42 s already spent.
        world.RunFor(0.3 + 5.0 / scale + 0.5 - 0.42);
        const double checkAt = CallTime("CheckAndFixDependencies");
        const double successAt = 0.1 + 0.35 + kFrame;  // the check's answer comes a frame later
        EXPECT_NEAR(checkAt, 0.1, 1e-6);
        EXPECT_NEAR(CallTime("SetConfigSettings"), successAt, 1e-6);
        EXPECT_NEAR(CallTime("SetDefaults"), successAt + kFrame, 1e-6);
        // Settings and defaults take a frame each, then 0.3 s of real time pass. With a success
        // near 0.467 s the fetch comes at about 0.8 s, the same for both time scales.
        EXPECT_NEAR(CallTime("Fetch"), successAt + 2 * kFrame + 0.3, 1e-6);
        // The fetch answers after 0.25 s and is noticed a frame later, when Activate is called;
        // its answer takes one more frame. From 0.8 s this gives about 1.083 s.
        const double activatedAt = CallTime("Fetch") + 0.25 + 2 * kFrame;
        EXPECT_NEAR(CallTime("Activate"), activatedAt - kFrame, 1e-6);
        // The events wait in game time, so at half speed the delay of 0.1 s lasts 0.2 s on the
        // real clock and the one of 0.3 s lasts 0.6 s. The tolerance of two frames covers the
        // frame in which a timer fires.
        EXPECT_NEAR(remoteEventAt, activatedAt + 0.1 / scale, 2 * kFrame);
        EXPECT_NEAR(fetchedAt, activatedAt + 0.3 / scale, 2 * kFrame);
        EXPECT_NEAR(analyticsEventAt, successAt + 0.3 / scale, 2 * kFrame);
        EXPECT_NEAR(crashEventAt, successAt + 0.3 / scale, 2 * kFrame);
        EXPECT_EQ(LogTimes(world, "trying again in 5 s").size(), 1u) << "the retry at 5.3 s finds it started";
        EXPECT_FALSE(crashReports->IsInvoking("InitializeCrashReports"));

        // Three wrappers started, yet each service step ran once.
        for (const char* once :
             {"CheckAndFixDependencies", "SetConfigSettings", "SetDefaults", "Fetch", "Activate"})
            EXPECT_EQ(vendor->CountOf(once), 1u) << once;
        EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Initilized);
        EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilized);
        EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::Initilized);
        EXPECT_TRUE(remoteConfig->IsRemoteValueFetched());
        EXPECT_DOUBLE_EQ(DamageControl(), 0.5);
    }
}

TEST_F(ServiceStartupTest, OfflineTheCrashWrapperStillStartsAllThree) {
    Application::internetReachability = NetworkReachability::NotReachable;
    vendor->Script(ScriptedStep::DependencyCheck, {StepOutcome::Ok, 0.35});
    BootServices();
    // Past the analytics start at 0.1 s and before the crash wrapper's at 0.3 s.
    world.RunFor(0.27);
    EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 0u) << "analytics does not start offline";
    // Now at 0.47 s, past the remote configuration start at 0.4 s as well, which does nothing
    // offline. The check asked at 0.3 s answers only after 0.65 s, so the crash wrapper alone is
    // initialising.
    world.RunFor(0.2);
    EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::None);
    EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::None);
    EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilizing);
    EXPECT_NEAR(CallTime("CheckAndFixDependencies"), 0.3, 1e-6);
    // Reaches 0.87 s, past that answer; the one success brings up all three wrappers, offline or
    // not.
    world.RunFor(0.4);
    EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Initilized);
    EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::Initilized);
    EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilized);
    world.RunFor(1.0);
    EXPECT_EQ(vendor->CountOf("Fetch"), 0u) << "offline the fetch could only fail";
    EXPECT_DOUBLE_EQ(DamageControl(), 1.0);
}

TEST_F(ServiceStartupTest, OfflineReadsCallNoServiceAndTheFirstReadOnlineStartsTheChain) {
    Application::internetReachability = NetworkReachability::NotReachable;
    BootWith([] {
        MakeRemoteConfig({{"SplashAppOpen", "True"}}, true, true);
        MakeAnalytics();
        // The crash wrapper would start even without a network, as the test above shows, and its
        // check would spoil the empty call list expected here.
        MakeCrashReports(false);
    });
    RemoteConfigManager& manager = *RemoteConfigManager::Instance();
    world.RunFor(2.0);
    bool splash = false;
    manager.GetRemoteConfig(RemoteConfig_Key_Enum::SplashAppOpen, RemoteConfig_Type::Boolean, splash);
    EXPECT_TRUE(splash);
    // The message is evaluated only when the expectation fails, which means the list has a first
    // call; on an empty list front() must not be called.
    EXPECT_TRUE(vendor->Calls().empty()) << vendor->Calls().front().method;

    Application::internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    world.RunFor(1.0);
    EXPECT_TRUE(vendor->Calls().empty()) << "nothing starts by itself once online";
    manager.GetRemoteConfig(RemoteConfig_Key_Enum::SplashAppOpen, RemoteConfig_Type::Boolean, splash);
    // No frame runs between the read and this line, so the check was called from within the read
    // itself.
    EXPECT_NEAR(CallTime("CheckAndFixDependencies"), Time::realtimeSinceStartupAsDouble, 1e-9);
    EXPECT_TRUE(world.RunUntil([&] { return manager.IsRemoteValueFetched(); }, 2.0));
    EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Initilized) << "the success started analytics too";
}

// Before the mend a thrown or faulted check left the wrapper initialising for the whole world.
TEST_F(ServiceStartupTest, AFailedCheckFailsOnlyItsWrapperAndTheNextAttemptStartsAll) {
    struct Case {
        const char* name;
        StepScript script;
        // Here the step itself succeeds but its answer says the dependencies are missing. The
        // other rows fail the step.
        bool answersUnavailable;
    };
    const Case cases[] = {
        {"unavailable", {StepOutcome::Ok}, true},
        {"faulted", {StepOutcome::Faulted}, false},
        {"cancelled", {StepOutcome::Canceled}, false},
        {"throws on start", {StepOutcome::ThrowsOnStart}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        // Scripted for one call, so the second attempt meets a normal check.
        vendor->ScriptOnce(ScriptedStep::DependencyCheck, c.script);
        if (c.answersUnavailable) vendor->SetDependencyResult(DependencyStatus::UnavailableMissing);
        BootWith([] { VendorServiceObjects::Create(); });
        // After the analytics attempt at 0.1 s and before the crash wrapper's start. The two
        // siblings are still at None: a failure is not passed on to them.
        world.RunFor(0.2);
        EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Failed);
        EXPECT_FALSE(AnalyticsManager::IsInitialized());
        EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::None);
        EXPECT_EQ(CrashStatus(), InitilizeStatus::None);

        // The dependency result stays in force until it is changed, unlike the one-time script, so
        // it has to be put right before the next attempt at 0.3 s.
        vendor->SetDependencyResult(DependencyStatus::Available);
        world.RunFor(0.3);  // the crash wrapper's own start at 0.3 s
        EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 2u);
        // Index 1 is the second check, the crash wrapper's own.
        EXPECT_NEAR(CallTime("CheckAndFixDependencies", 1), 0.3, 1e-6);
        EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Initilized);
        EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilized);
        EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::Initilized);
    }
}

// Before the mend a step that never answered left its wrapper initialising for the whole run: reads on
// the defaults, analytics holding every event, the crash wrapper retrying every 5 s.
TEST_F(ServiceStartupTest, AStartStepWithNoAnswerInThirtySecondsFailsAndALaterAttemptRecovers) {
    struct Case {
        ScriptedStep step;
        const char* logged;
        InitilizeStatus (*waiting)();  // the wrapper the silent step holds initialising
        double askedAt;                // when the silent step is called (real time)
    };
    // With the check asked at 0.1 s and answered a frame later, the settings step is called at 0.1
    // s plus one frame and the defaults step another frame after that. The deadline counts from
    // the call of the silent step itself.
    const Case cases[] = {
        {ScriptedStep::DependencyCheck, "Failed to Initilized\nno answer in 30 s", AnalyticsStatus, 0.1},
        {ScriptedStep::ConfigSettings, "ERROR : ConfigSettings failed: no answer in 30 s", RemoteConfigStatus,
         0.1 + kFrame},
        {ScriptedStep::Defaults, "ERROR : SetDefaults failed: no answer in 30 s", RemoteConfigStatus,
         0.1 + 2 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        FreshRun();
        vendor->ScriptOnce(c.step, {StepOutcome::NeverCompletes});
        vendor->SetRemoteValues({{"DamageControl", "0.5"}});
        Time::timeScale = 0.5f;  // the deadline is on real time
        BootServices();
        world.RunFor(1.0);
        // Sent while a wrapper is initialising, so the event is held back and has to appear once
        // the chain has recovered.
        AnalyticsManager::SendAnalytics("LevelStart");
        // Brings the clock to 29.9 s after the silent step was called, just short of its deadline.
        // For the dependency check that is 30.0 s into the run, with the deadline at 30.1 s.
        world.RunFor(c.askedAt + 29.9 - 1.0);
        EXPECT_EQ(c.waiting(), InitilizeStatus::Initilizing);
        // This read starts nothing, since a start is still in flight; the same read after the
        // deadline does.
        EXPECT_DOUBLE_EQ(DamageControl(), 1.0);
        EXPECT_EQ(vendor->CountOf("LogEvent"), 0u) << "held while a sibling initialises";

        // Crosses the deadline by a frame. At half speed 30 s of game time would need 60 s, so
        // failing now shows that real time is used.
        world.RunFor(0.1 + kFrame);
        EXPECT_EQ(c.waiting(), InitilizeStatus::Failed);
        EXPECT_TRUE(world.Logged(LogLevel::Debug, c.logged));
        EXPECT_DOUBLE_EQ(DamageControl(), 1.0) << "and this read starts the chain again";
        // Nothing waits for the silent step any more: the crash wrapper's retry and the next read start
        // what is left, and the late answer (if it ever came) would be ignored.
        EXPECT_TRUE(world.RunUntil([&] { return remoteConfig->IsRemoteValueFetched(); }, 12.0));
        EXPECT_DOUBLE_EQ(DamageControl(), 0.5);
        EXPECT_EQ(AnalyticsStatus(), InitilizeStatus::Initilized);
        EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilized);
        // One entry, so the held event was sent once and not repeated by the second start.
        EXPECT_EQ(Events(), std::vector<std::string>{"LevelStart"}) << "the held event went out";
        EXPECT_EQ(vendor->CountOf("Fetch"), 1u);
        EXPECT_FALSE(CrashReportManager::Instance()->IsInvoking("InitializeCrashReports"));
    }
}

TEST_F(ServiceStartupTest, TheCrashWrapperRetriesEveryFiveSecondsOfGameTimeUntilNoSiblingStarts) {
    struct Case {
        float scale;
        std::vector<double> retries;
    };
    // The analytics check answers at 12.1 s; the retry after that finds the crash wrapper started.
    const Case cases[] = {{1.0f, {0.3, 5.3, 10.3}}, {0.5f, {0.3, 10.3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.scale);
        FreshRun();
        vendor->Script(ScriptedStep::DependencyCheck, {StepOutcome::Ok, 12.0});
        Time::timeScale = c.scale;
        BootWith([] { VendorServiceObjects::Create(); });
        world.RunFor(30.0);
        std::vector<double> retries = LogTimes(world, "trying again in 5 s");
        // Stops the test on a different count, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(retries.size(), c.retries.size());
        for (std::size_t i = 0; i < retries.size(); ++i)
            EXPECT_NEAR(retries[i], c.retries[i], kFrame + 1e-3);
        EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 1u);
        EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilized);
        EXPECT_FALSE(CrashReportManager::Instance()->IsInvoking("InitializeCrashReports"));
    }
}

// Before the mend a failed settings or defaults step left remote configuration initialising for the
// run: reads on defaults, analytics holding every event, the crash wrapper retrying.
TEST_F(ServiceStartupTest, AFailedSettingsOrDefaultsStepFailsAndALaterAttemptRecovers) {
    struct Case {
        ScriptedStep step;
        StepOutcome outcome;
        const char* logged;
    };
    const Case cases[] = {
        {ScriptedStep::ConfigSettings, StepOutcome::Faulted, "ERROR : ConfigSettings failed: "},
        {ScriptedStep::ConfigSettings, StepOutcome::Canceled, "ERROR : ConfigSettings failed: "},
        {ScriptedStep::ConfigSettings, StepOutcome::ThrowsOnStart, "ERROR : ConfigSettings failed: "},
        {ScriptedStep::Defaults, StepOutcome::Faulted, "ERROR : SetDefaults failed: "},
        {ScriptedStep::Defaults, StepOutcome::ThrowsOnStart, "ERROR : SetDefaults failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logged << StepOutcomeName(c.outcome));
        FreshRun();
        // Fails the step once, so the attempt started by the read further down can go through.
        vendor->ScriptOnce(c.step, {c.outcome});
        vendor->SetRemoteValues({{"DamageControl", "0.5"}});
        BootWith([] { VendorServiceObjects::Create(); });
        remoteConfig = RemoteConfigManager::Instance();
        world.RunFor(0.2);  // analytics succeeded at 0.117 s and started the other two
        EXPECT_EQ(RemoteConfigStatus(), InitilizeStatus::Failed);
        EXPECT_TRUE(world.Logged(LogLevel::Error, c.logged));
        // The crash wrapper shares the success of the check and does not depend on remote
        // configuration's later steps.
        EXPECT_EQ(CrashStatus(), InitilizeStatus::Initilized);
        AnalyticsManager::SendAnalytics("MenuOpened");
        // The event is out before another frame has run. A sibling that is initialising would hold
        // it back; one that has failed does not.
        EXPECT_EQ(vendor->CountOf("LogEvent"), 1u) << "analytics is not held back by a failed sibling";
        EXPECT_DOUBLE_EQ(DamageControl(), 1.0);  // and this read starts the chain again

        EXPECT_TRUE(world.RunUntil([&] { return remoteConfig->IsRemoteValueFetched(); }, 3.0));
        // The first attempt ended before its fetch, so there are two checks but a single fetch.
        EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 2u);
        EXPECT_EQ(vendor->CountOf("Fetch"), 1u);
        EXPECT_DOUBLE_EQ(DamageControl(), 0.5);
    }
}

// Before the mend a sibling's success left this wrapper `None` until its settings step ended, so a
// read in that window started a second check and a second fetch.
TEST_F(ServiceStartupTest, ReadsWhileASiblingsSuccessIsInFlightStartNothingMore) {
    // Keeps the settings step in flight for 0.5 s, which widens the window in which reads and
    // repeated successes are tried.
    vendor->Script(ScriptedStep::ConfigSettings, {StepOutcome::Ok, 0.5});
    BootServices();
    world.RunFor(0.12);  // analytics has succeeded and started remote configuration's settings step
    // Stops here if the window was missed, since the loop would then prove nothing.
    ASSERT_EQ(RemoteConfigStatus(), InitilizeStatus::Initilizing);
    // 120 frames are about 2 s, so the reads cover the settings step and go on through the
    // defaults and the fetch. No remote value is scripted, so the answer stays at 1.0 throughout.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_DOUBLE_EQ(DamageControl(), 1.0);
        remoteConfig->InitilizedSuccess();  // a second success (own or a sibling's) changes nothing
        world.RunFrames(1);
    }
    EXPECT_TRUE(world.RunUntil([&] { return remoteConfig->IsRemoteValueFetched(); }, 3.0));
    // Leaves time for a surplus check or fetch to show up before the calls are counted.
    world.RunFor(1.0);
    for (const char* once :
         {"CheckAndFixDependencies", "SetConfigSettings", "SetDefaults", "Fetch", "Activate"})
        EXPECT_EQ(vendor->CountOf(once), 1u) << once;
}

}  // namespace
