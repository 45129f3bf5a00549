/*
 * Drives AnalyticsManager through a simulated run against a scripted vendor and compares the text
 * of the events that reached the vendor, read through Events(), with literal lists. A test boots
 * the service with a chosen delay, sends events while something holds them back (the dependency
 * check, a sibling that is starting, no network, a failing vendor or no wrapper object), then lets
 * frames pass and checks what went out and in which order. The waiting queues and the services'
 * statuses are static, so they exist without an instance and a test can set a sibling's status by
 * hand. A test that loops over cases calls FreshRun before each boot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

class AnalyticsManagerTest : public ServiceTestWorld {
protected:
    // Analytics alone, starting at 0.1 s; its check answers `checkSeconds` later.
    void BootAnalytics(double checkSeconds) {
        // The answer is scripted before the boot, so the check that starts at 0.1 s already finds
        // it.
        vendor->Script(ScriptedStep::DependencyCheck, {StepOutcome::Ok, checkSeconds});
        BootWith([] { MakeAnalytics(); });
    }
    bool Ready() {
        // The 5 s limit turns a service that does not start into a failed ASSERT_TRUE instead of
        // an endless loop.
        return world.RunUntil([] { return AnalyticsManager::IsInitialized(); }, 5.0);
    }
};

// Covers the four ways to send: a bare name, a dictionary, one name and value pair, and a
// parameter array. The first three wait in a queue of their own kind until the service is ready,
// while an array sent early is given up.
TEST_F(AnalyticsManagerTest, EventsSentEarlyGoOutGroupedByKindOnceTheServiceIsReady) {
    BootAnalytics(0.5);
    EventDictionary wave = {{"Mode", "NewMode"}, {"Health", 100}, {"Ratio", 0.25}, {"Won", true}};
    AnalyticsManager::SendAnalytics("OnlyLevel_1");
    AnalyticsManager::SendAnalytics("LevelDictionary", wave);
    AnalyticsManager::SendAnalytics("LevelWithParam", "LevelNumber", "3");
    AnalyticsManager::SendAnalytics("OnlyLevel_2");
    std::vector<AnalyticsParameter> built = {AnalyticsParameter::Double("value", 0.002)};
    AnalyticsManager::SendAnalytics("ad_impression_custom", built);
    wave[0].second = std::string("Changed");  // the queued event kept its own copy
    EXPECT_TRUE(Events().empty());

    ASSERT_TRUE(Ready());
    world.RunFrames(1);
    // The queues empty kind by kind: bare names, then single parameters, then dictionaries.
    // OnlyLevel_2 was sent fourth and yet comes second, while LevelDictionary was sent second and
    // comes last. Within one kind the sending order holds. The boolean is written as True with a
    // capital, and Mode still reads NewMode despite the change made after sending.
    const std::vector<std::string> expected = {"OnlyLevel_1", "OnlyLevel_2", "LevelWithParam LevelNumber=3",
                                               "LevelDictionary Mode=NewMode Health=100 Ratio=0.25 Won=True"};
    EXPECT_EQ(Events(), expected) << "the parameter-array event was dropped";
    AnalyticsManager::SendAnalytics("ad_impression_custom", built);
    EXPECT_EQ(Events().back(), "ad_impression_custom value=0.002") << "once ready it is sent";
}

TEST_F(AnalyticsManagerTest, WhileASiblingStartsEventsWaitAndTheFirstSendAfterItTakesThemAlong) {
    BootAnalytics(0.0);
    ASSERT_TRUE(Ready());
    // Analytics is ready by now and is the one service in the scene, so this hand-set status is
    // the sole reason to wait and stays until the test changes it.
    RemoteConfigManager::initilizeStatus = InitilizeStatus::Initilizing;
    AnalyticsManager::SendAnalytics("CSWave", EventDictionary{{"Wave", 2}});
    EXPECT_TRUE(Events().empty());
    RemoteConfigManager::initilizeStatus = InitilizeStatus::Initilized;
    // No frame runs between the status change and this send, so the send itself has to empty the
    // queue. Its own event goes first and the older CSWave follows, which is why the expected list
    // is not in sending order.
    AnalyticsManager::SendAnalytics("LevelStart");
    const std::vector<std::string> expected = {"LevelStart", "CSWave Wave=2"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(AnalyticsManagerTest, EventsHeldWhileASiblingStartsGoOutOnTheFrameItIsReady) {
    // A sibling that failed has finished starting just as one that succeeded, so both endings must
    // release the queue. Treating Failed as still busy would hold events back for the rest of the
    // run.
    for (const InitilizeStatus end : {InitilizeStatus::Initilized, InitilizeStatus::Failed}) {
        SCOPED_TRACE(InitilizeStatusName(end));
        FreshRun();
        BootAnalytics(0.0);
        ASSERT_TRUE(Ready());
        CrashReportManager::initilizeStatus = InitilizeStatus::Initilizing;
        AnalyticsManager::SendAnalytics("CSWave", EventDictionary{{"Wave", 2}});
        // Several frames pass here to show that the per-frame check holds the event back while the
        // sibling is starting, not just at the moment of sending.
        world.RunFrames(3);
        EXPECT_TRUE(Events().empty());
        CrashReportManager::initilizeStatus = end;
        world.RunFrames(1);
        EXPECT_EQ(Events(), std::vector<std::string>{"CSWave Wave=2"}) << "no later send needed";
    }
}

TEST_F(AnalyticsManagerTest, AServiceThatNeverComesKeepsOnlyTheNewestEventsOfEachKind) {
    Application::internetReachability = NetworkReachability::NotReachable;
    BootAnalytics(0.0);
    const std::size_t limit = AnalyticsManager::kPendingLimit;
    // Sends Level_0 up to Level_(limit + 149). The queue holds limit names, so the 150 oldest,
    // Level_0 to Level_149, are pushed out and Level_150 is left at the front.
    for (std::size_t i = 0; i < limit + 150; ++i)
        AnalyticsManager::SendAnalytics("Level_" + std::to_string(i));
    AnalyticsManager::SendAnalytics("Store", EventDictionary{{"Gun", 3}});
    ASSERT_EQ(AnalyticsManager::pendingEventList.size(), limit);
    EXPECT_EQ(AnalyticsManager::pendingEventList.front(), "Level_150") << "the oldest went first";
    EXPECT_EQ(AnalyticsManager::pendingEventWithDictionary.size(), 1u) << "each kind has its own bound";
    EXPECT_EQ(AnalyticsManager::droppedPendingEvents, 150u);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "1 waiting event(s) dropped so far"));
    // Warnings are spaced a hundred drops apart: the 1st and the 101st drop write one, and 150
    // drops do not reach a 201st. The running total is in the text, so the log still tells how
    // much was lost.
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "101 waiting event(s) dropped so far"));
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "2 waiting event(s) dropped so far")) << "not one per drop";

    Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // This send does two things. The full queue gives up Level_150 to make room for it, and being
    // the first send with a network it starts the service.
    AnalyticsManager::SendAnalytics("Online");
    ASSERT_TRUE(Ready());
    world.RunFrames(1);
    const std::vector<std::string> events = Events();
    // The full queue of names plus the one dictionary event makes limit + 1. Names go out before
    // dictionaries, so Store is last although it was sent before Online.
    ASSERT_EQ(events.size(), limit + 1);
    EXPECT_EQ(events.front(), "Level_151");
    EXPECT_EQ(events.back(), "Store Gun=3");
}

TEST_F(AnalyticsManagerTest, TheSuccessStepSetsUpTheServiceAndRaisesItsEventLater) {
    BootAnalytics(0.0);
    double raisedAt = -1.0;
    AnalyticsManager::Instance()->onInitilizedEvent.Add(
        [&] { raisedAt = Time::realtimeSinceStartupAsDouble; });
    // Half speed tells game time from real time: a delay of 0.3 s of game time takes 0.3 / 0.5 =
    // 0.6 s on the real clock, well inside the 1 s run below. A handler that is not called leaves
    // raisedAt at -1 and fails the last check.
    Time::timeScale = 0.5f;
    ASSERT_TRUE(Ready());
    const double readyAt = Time::realtimeSinceStartupAsDouble;
    world.RunFor(1.0);
    EXPECT_EQ(vendor->CallsOf("SetAnalyticsCollectionEnabled").at(0).detail, "true");
    const std::string property = vendor->CallsOf("SetUserProperty").at(0).detail;
    EXPECT_EQ(property.substr(0, property.find('=')), "sign_up_method");
    // The text has the form name=value, so the length after the equals sign is the whole size
    // minus the sign's position minus one. Only the length of the value is compared, not its
    // letters.
    EXPECT_EQ(property.size() - property.find('=') - 1, 6u) << "a provider name of six letters";
    // 2700000 ms is 45 minutes.
    EXPECT_EQ(vendor->CallsOf("SetSessionTimeoutDuration").at(0).detail, "2700000 ms");
    EXPECT_NEAR(raisedAt - readyAt, 0.3 / 0.5, kFrame + 1e-6) << "0.3 s of game time";
}

TEST_F(AnalyticsManagerTest, AFailingServiceNeverReachesTheSenderAndLosesNoQueuedEvent) {
    BootAnalytics(0.2);
    AnalyticsManager::SendAnalytics("Queued");
    // Switched on before the check answers: it starts at 0.1 s and takes 0.2 s, so the success
    // step runs at about 0.3 s, inside the 0.5 s below, and meets the exception.
    vendor->SetThrowOnAnalytics(true);
    world.RunFor(0.5);  // the success step itself fails on the collection switch
    EXPECT_EQ(AnalyticsManager::initilizeStatus, InitilizeStatus::Failed);
    EXPECT_NO_THROW(AnalyticsManager::SendAnalytics("WhileFailing"));  // queued, and a new start
    vendor->SetThrowOnAnalytics(false);
    ASSERT_TRUE(Ready());
    // One check belongs to the failed start and the second to the start that the WhileFailing send
    // asked for.
    EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 2u);
    EXPECT_TRUE(AnalyticsManager::pendingEventList.empty());
    std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    // Only the last two entries are compared, so it stays open whether the failing calls left
    // entries of their own before them.
    EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
              (std::vector<std::string>{"Queued", "WhileFailing"}));

    // The service is ready now, so these sends reach the vendor directly instead of the queue. The
    // exception must stop inside the manager on that path too, or it would end up in game code.
    vendor->SetThrowOnAnalytics(true);
    EXPECT_NO_THROW(AnalyticsManager::SendAnalytics("LevelComplete", "Level", "4"));
    EXPECT_NO_THROW(AnalyticsManager::SendAnalytics("Store", EventDictionary{{"Gun", 3}}));
}

TEST_F(AnalyticsManagerTest, OfflineEventsWaitAndTheFirstSendOnlineStartsTheService) {
    Application::internetReachability = NetworkReachability::NotReachable;
    BootAnalytics(0.0);
    // One second is far past the start time of 0.1 s, so the count of zero below means that the
    // offline start was given up and not that it was still to come.
    world.RunFor(1.0);
    AnalyticsManager::SendAnalytics("OfflineLevel");
    EXPECT_EQ(vendor->CountOf("CheckAndFixDependencies"), 0u);
    Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    AnalyticsManager::SendAnalytics("OnlineLevel");
    ASSERT_TRUE(Ready());
    const std::vector<std::string> expected = {"OfflineLevel", "OnlineLevel"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(AnalyticsManagerTest, EventsSentBeforeTheWrapperExistsAreKeptForIt) {
    // The scene is empty, so the send below works on the static queue with no AnalyticsManager
    // instance present.
    BootWith([] {});
    AnalyticsManager::SendAnalytics("BeforeAnything");
    GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
    ASSERT_TRUE(Ready());
    EXPECT_EQ(Events(), std::vector<std::string>{"BeforeAnything"});
}

}  // namespace
