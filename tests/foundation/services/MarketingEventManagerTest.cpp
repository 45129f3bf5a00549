/*
 * Checks the marketing wrapper from SDK initialisation to event sending, against a scripted SDK
 * that records what it is given. MakeMarketing builds the wrapper inside the scene being booted,
 * and the tests then send events before initialisation, after it, with the switch off and with an
 * SDK that throws. Whether an event goes out depends on two things, the enabled switch and a
 * successful completion, and the tests tell them apart by the log: a missing completion leaves an
 * error line, the switch leaves none.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/services/MarketingEventManager.h"
#include "tests/foundation/services/PartnerTestWorld.h"

namespace {

constexpr const char* kToken = "MarketingTokenHidden";

MarketingEventManager& MakeMarketing(bool enabled = true) {
    // The fields are filled in while the scene is still being built, because the wrapper hands
    // them to the SDK at 0.0 s; values set after the boot would come too late.
    auto& manager = GameObject::Create("MarketingEventManager").AddComponent<MarketingEventManager>();
    manager.androidAccessToken = kToken;
    manager.androidAppId = "store.app";
    manager.androidSdkAppId = "42";
    manager.isMarketingEventsEnabled = enabled;
    return manager;
}

// Holds one integer and one string value, and the expected texts below list them in this same
// order: value, then currency_code.
const MarketingProperties kRevenue = {{"value", std::int64_t{2500}}, {"currency_code", std::string("USD")}};

class MarketingEventManagerTest : public PartnerTestWorld {};

TEST_F(MarketingEventManagerTest, TheSdkInitialisesAtOnceWithTheBuildsIdentifiersAndNoDebugMode) {
    partners->ScriptMarketingInit({true, 0, "ok", 0.3, false});
    BootWith([] { MakeMarketing(); });
    auto init = partners->CallsOf("Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_DOUBLE_EQ(init[0].time, 0.0) << "at start-up, without waiting";
    EXPECT_EQ(init[0].detail, "logLevel=Warning debugMode=false");
    auto config = partners->GivenMarketingConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->androidAccessToken, kToken);
    EXPECT_EQ(config->androidAppId, "store.app");
    EXPECT_EQ(config->androidSdkAppId, "42");
    EXPECT_TRUE(config->iosAccessToken.empty());
    MarketingEventManager& manager = *MarketingEventManager::Instance();
    // The answer is scripted for 0.3 s, so 0.25 s is still before it and the next step, to 0.35 s,
    // is past it with a few frames to spare for the hand-over.
    world.RunFor(0.25);
    EXPECT_FALSE(manager.IsInitialized());
    world.RunFor(0.1);
    EXPECT_TRUE(manager.IsInitialized()) << "the SDK's answer from its own thread, taken on the main thread";
    EXPECT_TRUE(AnyLineHas("SDK Initialized!\nCode: 0,\nMessage: ok"));
    // The same token was compared in the configuration above, so it did reach the SDK; here it
    // must not show up in a log line.
    EXPECT_FALSE(AnyLineHas(kToken));
}

TEST_F(MarketingEventManagerTest, BeforeASuccessfulCompletionEveryEventIsDroppedWithItsErrorLine) {
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "initialisation fails" : "no answer yet");
        FreshRun();
        // The last field withholds the answer. With fails true it is false and the SDK reports
        // error 1001 at once; with fails false nothing arrives until CompleteMarketingInit is
        // called.
        partners->ScriptMarketingInit({false, 1001, "missing token", 0.0, !fails});
        BootWith([] { MakeMarketing(); });
        world.RunFrames(2);
        MarketingEventManager& manager = *MarketingEventManager::Instance();
        EXPECT_FALSE(manager.IsInitialized());
        // Compared with fails because the failure line belongs to the first case; while no answer
        // has come there is nothing to report.
        EXPECT_EQ(
            world.Logged(LogLevel::Error, "SDK Initialization Failed!\nCode: 1001,\nMessage: missing token"),
            fails);
        manager.SendEvent_AdRevenue(kRevenue, "");
        const std::map<std::string, std::string> args = {{"level", "3"}};
        manager.SendEvent("level_up", &args);
        EXPECT_EQ(partners->CountOf("TrackAdRevenue") + partners->CountOf("TrackEvent"), 0u);
        EXPECT_TRUE(world.Logged(LogLevel::Error, "Can't send ad revenue: the SDK is not initialized yet."));
        EXPECT_TRUE(
            world.Logged(LogLevel::Error, "Can't send event 'level_up': the SDK is not initialized yet."));
        if (!fails) {
            partners->CompleteMarketingInit(true, 0, "late");
            // The late answer needs a frame to be taken on the main thread. The count of 1 below
            // is then the new event alone, the one sent earlier having been dropped.
            world.RunFrames(1);
            manager.SendEvent_AdRevenue(kRevenue, "");
            EXPECT_EQ(partners->CountOf("TrackAdRevenue"), 1u) << "dropped events are not queued for later";
        }
    }
}

TEST_F(MarketingEventManagerTest, TheRemoteSwitchFalseSilencesTheSendersButTheSdkStaysInitialised) {
    vendor->SetRemoteValues({{"isMarketingEventsEnable", "False"}});
    BootWith([] { MakeMarketing(); });
    RunUntilFetched();
    MarketingEventManager& manager = *MarketingEventManager::Instance();
    EXPECT_TRUE(manager.IsInitialized());
    // Start-up and the fetch write their own lines, so the log is emptied before the senders are
    // tried.
    world.ClearLog();
    manager.SendEvent_AdRevenue(kRevenue, "");
    manager.SendEvent("level_up", nullptr);
    EXPECT_EQ(partners->CountOf("TrackAdRevenue") + partners->CountOf("TrackEvent"), 0u);
    EXPECT_TRUE(world.Log().empty()) << "not even a log line";
}

TEST_F(MarketingEventManagerTest, SwitchedOffBeforeStartUpItNeverInitialises) {
    // The switch is off before the wrapper starts, unlike the remote one above, which arrives
    // after the SDK has already been initialised.
    BootWith([] { MakeMarketing(false); });
    world.RunFor(1.0);
    EXPECT_EQ(partners->CountOf("Initialize"), 0u);
    EXPECT_TRUE(AnyLineHas("SDK is disabled via settings or Remote Config."));
}

TEST_F(MarketingEventManagerTest, EventsCarryTheirPropertiesAndAThrowingSdkIsAnErrorLine) {
    BootWith([] { MakeMarketing(); });
    world.RunFrames(2);
    MarketingEventManager& manager = *MarketingEventManager::Instance();
    ASSERT_TRUE(manager.IsInitialized());
    const std::map<std::string, std::string> args = {{"level", "3"}};
    manager.SendEvent("level_up", &args);
    manager.SendEvent_AdRevenue(kRevenue, "event-1");
    const MarketingEvent ready{"purchase", {{"gold", std::int64_t{100}}}, ""};
    manager.SendEvent(&ready);
    // A null event is ignored: three SendEvent calls leave two TrackEvent records.
    manager.SendEvent(nullptr);
    auto events = partners->CallsOf("TrackEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].detail, "level_up {level: 3}");
    EXPECT_EQ(events[1].detail, "purchase {gold: 100}");
    // The id given as the second argument travels beside the properties and is recorded in front
    // of them.
    EXPECT_EQ(partners->CallsOf("TrackAdRevenue")[0].detail, "id=event-1 value=2500 currency_code=USD");
    EXPECT_TRUE(AnyLineHas("SendEvent_AdRevenue\n\nvalue : 2500\ncurrency_code : USD\n"));

    // From here the SDK throws on its calls. The wrapper has to catch that and log it under the
    // name of the sender, so that game code calling it is not interrupted.
    partners->SetThrowOn("marketing", true);
    EXPECT_NO_THROW(manager.SendEvent_AdRevenue(kRevenue, ""));
    EXPECT_NO_THROW(manager.SendEvent("level_up", &args));
    EXPECT_TRUE(
        world.Logged(LogLevel::Error, "Exception in SendEvent_AdRevenue: scripted marketing failure"));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Exception in SendEvent: scripted marketing failure"));
}

TEST_F(MarketingEventManagerTest, ASecondWrapperInALaterSceneDestroysItself) {
    SceneManager::RegisterScene("Again", [] { MakeMarketing(); });
    BootWith([] { MakeMarketing(); });
    MarketingEventManager* first = MarketingEventManager::Instance();
    ASSERT_TRUE(world.LoadScene("Again"));
    // Gives the second wrapper a frame to remove itself. The first one outlives the scene change,
    // so the instance stays the same and no second Initialize is made.
    world.RunFrames(1);
    EXPECT_EQ(MarketingEventManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<MarketingEventManager>().size(), 1u);
    EXPECT_EQ(partners->CountOf("Initialize"), 1u);
}

}  // namespace
