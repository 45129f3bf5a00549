/*
 * Runs AttributionManager with recorded partner SDKs and checks what reaches the SDK, when, and
 * what is written to the logs. The wrapper starts the SDK one second of game time after start-up,
 * and senders do nothing before that or once the remote switch is off. SDK callbacks are held
 * until the next frame and handled on the main thread. Most tests therefore boot, run 1.1 s to get
 * past the start, trigger something and then look at the recorded calls or the log lines. Checks
 * on text compare exact layouts, so a change of wording in the wrapper has to be made here as
 * well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/services/AttributionManager.h"
#include "platform/time/Time.h"
#include "tests/foundation/services/PartnerTestWorld.h"

namespace {

// The start-up test expects the log to give this key's length, 22 characters, so a key of another
// length needs that text changed too.
constexpr const char* kKey = "AttrKey7Hidden00000000";

// The fields are filled in after AddComponent returns, so the wrapper must not depend on them
// while the component is being added. An empty store name means that SetOutOfStore is not called.
AttributionManager& MakeAttribution(std::string store = "", bool payloadLog = false) {
    auto& manager = GameObject::Create("AttributionManager").AddComponent<AttributionManager>();
    manager.devKey = kKey;
    manager.storeName = std::move(store);
    manager.isConversionDataLog = payloadLog;
    // This governs the wrapper's own lines. The SDK's debug mode is separate: with this on,
    // SetIsDebug is still expected to receive false.
    manager.isDebugLog = true;
    return manager;
}

// The revenue test spells these four values out in the log block it searches for, so both have to
// change together.
const AttributionAdRevenue kRevenue{"adkit", AttributionMediationNetwork::AdKit, "USD", 0.0025};

class AttributionManagerTest : public PartnerTestWorld {
protected:
    std::vector<std::string> Methods() const {
        std::vector<std::string> methods;
        // The wrapper also writes to the SDK's own log through Log. Leaving those calls out keeps
        // the lists to the set-up steps and their order.
        for (const PartnerCall& call : partners->Calls())
            if (call.method != "Log") methods.push_back(call.method);
        return methods;
    }
};

TEST_F(AttributionManagerTest, TheSdkStartsOneSecondOfGameTimeAfterStartUpWithTheBuildsKey) {
    struct Case {
        float timeScale;
        const char* store;
        std::vector<std::string> calls;
    };
    // The lists fix the order as well as the calls: debug mode and the store name have to be set
    // before InitSDK, and StartSDK comes last.
    const Case cases[] = {
        {1.0f, "", {"SetIsDebug", "InitSDK", "StartSDK"}},
        {0.5f, "", {"SetIsDebug", "InitSDK", "StartSDK"}},
        {1.0f, "OtherStore", {"SetIsDebug", "SetOutOfStore", "InitSDK", "StartSDK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeScale) + " " + c.store);
        FreshRun();
        std::string store = c.store;
        // The scene builder takes its own copy of the store name, so it does not depend on the
        // loop's local variable.
        BootWith([store] { MakeAttribution(store); });
        Time::timeScale = c.timeScale;
        // Dividing by the scale keeps the test at the same game time: at half speed 0.9 / 0.5 =
        // 1.8 s of real time is still 0.9 s in the game. The next step adds 0.2, so the two checks
        // stand at 0.9 and 1.1, on either side of the start at 1.0.
        world.RunFor(0.9 / c.timeScale);
        EXPECT_EQ(partners->CountOf("StartSDK"), 0u);
        EXPECT_FALSE(AttributionManager::Instance()->IsInitialized());
        world.RunFor(0.2 / c.timeScale);
        EXPECT_EQ(Methods(), c.calls);
        auto start = partners->CallsOf("StartSDK");
        ASSERT_EQ(start.size(), 1u);
        // The recorded time is game time, so the same 1.0 is expected at both speeds. A delay
        // counted on the real clock would give 0.5 in the slowed case.
        EXPECT_NEAR(start[0].time, 1.0, 0.02) << "game time";
        EXPECT_TRUE(AttributionManager::Instance()->IsInitialized());
        EXPECT_EQ(partners->CallsOf("SetIsDebug")[0].detail, "false") << "debug mode only when asked";
        EXPECT_EQ(partners->GivenDevKey(), kKey);
        EXPECT_EQ(partners->CallsOf("InitSDK")[0].detail, "key=22 characters app= listener=yes");
        EXPECT_FALSE(AnyLineHas(kKey)) << "the key is never logged";
    }
}

TEST_F(AttributionManagerTest, RevenueIsDroppedSilentlyBeforeTheStartAndAfterTheRemoteSwitchSaysFalse) {
    for (const bool remoteOff : {false, true}) {
        SCOPED_TRACE(remoteOff ? "switched off remotely" : "switched on");
        FreshRun();
        // The remote value is set before the boot so that the fetch of this run picks it up. It is
        // the text False, not a JSON boolean.
        if (remoteOff) vendor->SetRemoteValues({{"isAttributionEnable", "False"}});
        BootWith([] { MakeAttribution(); });
        AttributionManager& manager = *AttributionManager::Instance();
        // Half a second is before the SDK's start at 1 s, so the send below is dropped in both
        // cases, and without a log line.
        world.RunFor(0.5);
        manager.SendEvent_AdRevenue(kRevenue, {{"ad_unit", "unit"}});
        EXPECT_EQ(partners->CountOf("LogAdRevenue"), 0u);
        EXPECT_FALSE(AnyLineHas("SendEvent_AdRevenue"));
        RunUntilFetched();
        // With the 0.5 s above, this second puts the clock past the start even if the fetch took
        // no time. What still differs between the two passes is then the remote switch alone.
        world.RunFor(1.0);
        manager.SendEvent_AdRevenue(kRevenue, {{"ad_unit", "unit"}});
        manager.SendEvent("level_up", {{"level", "3"}});
        EXPECT_EQ(partners->CountOf("StartSDK"), 1u) << "the switch never keeps the SDK from starting";
        EXPECT_EQ(partners->CountOf("LogAdRevenue"), remoteOff ? 0u : 1u);
        EXPECT_EQ(partners->CountOf("SendEvent"), remoteOff ? 0u : 1u);
        // The block has four fixed lines followed by one line for the extra parameter. Comparing
        // with !remoteOff checks both sides: the block is there when the event was sent and absent
        // when it was dropped.
        EXPECT_EQ(AnyLineHas("SendEvent_AdRevenue\n\nMonetizationNetwork : adkit\nMediationNetwork : AdKit\n"
                             "Currency : USD\nRevenue : 0.0025\nad_unit : unit\n"),
                  !remoteOff);
        EXPECT_EQ(AnyLineHas("SendEvent\n\nEventName :level_up\nlevel : 3\n"), !remoteOff);
    }
}

TEST_F(AttributionManagerTest, ASecondWrapperDestroysItselfSoTheSdkStartsOnce) {
    SceneManager::RegisterScene("Again", [] { MakeAttribution(); });
    BootWith([] { MakeAttribution(); });
    AttributionManager* first = AttributionManager::Instance();
    ASSERT_TRUE(world.LoadScene("Again"));
    world.RunFrames(1);
    // Comparing the pointer shows that the survivor is the first wrapper, which was kept across
    // the scene load, and not a replacement created by the second scene.
    EXPECT_EQ(AttributionManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<AttributionManager>().size(), 1u);
    // Two more seconds cover the moment at which a surviving second wrapper would have started the
    // SDK again, one second after its own creation.
    world.RunFor(2.0);
    EXPECT_EQ(partners->CountOf("StartSDK"), 1u);
}

TEST_F(AttributionManagerTest, ConversionPayloadsStayOutOfTheLogsUnlessADebugBuildAsks) {
    for (const bool payloadLog : {false, true}) {
        SCOPED_TRACE(payloadLog ? "payload log on" : "payload log off");
        FreshRun();
        BootWith([payloadLog] { MakeAttribution("", payloadLog); });
        world.RunFor(1.1);
        // This text is 26 characters long, the number that the line written in place of the
        // payload reports below.
        const std::string payload = R"({"campaign":"spring-push"})";
        ASSERT_TRUE(partners->FireConversion(ScriptedPartners::Conversion::DataSuccess, payload));
        ASSERT_TRUE(partners->FireConversion(ScriptedPartners::Conversion::AppOpen, ""));
        ASSERT_TRUE(partners->FireConversion(ScriptedPartners::Conversion::DataFail, "timeout"));
        EXPECT_FALSE(AnyLineHas("didReceiveConversionData")) << "handled on the main thread, a frame later";
        world.RunFrames(1);
        EXPECT_EQ(AnyLineHas("spring-push"), payloadLog);
        EXPECT_EQ(AnyLineHas("didReceiveConversionData : (26 characters, not logged)"), !payloadLog);
        EXPECT_TRUE(AnyLineHas("onAppOpenAttribution : ")) << "an empty payload still writes its line";
        EXPECT_TRUE(AnyLineHas("didReceiveConversionDataWithError : timeout")) << "errors are not payloads";
        bool sdkSawPayload = false;
        // The world's log and the SDK's log are separate places, so the payload has to be looked
        // for in both. Hiding it from one alone would still let it out through the other.
        for (const PartnerCall& call : partners->CallsOf("Log"))
            sdkSawPayload = sdkSawPayload || call.detail.find("spring-push") != std::string::npos;
        EXPECT_EQ(sdkSawPayload, payloadLog) << "the SDK's own log gets the same text";
    }
}

TEST_F(AttributionManagerTest, ResponseEventsFromTheSdksThreadAreLoggedOnTheMainThread) {
    BootWith([] { MakeAttribution(); });
    world.RunFor(1.1);
    partners->FireRequestResponse({200, ""});
    partners->FireInAppResponse({503, "busy"});
    world.RunFrames(1);
    EXPECT_TRUE(AnyLineHas("OnRequestResponse, Status Code : 200"));
    EXPECT_TRUE(AnyLineHas("OnInAppResponse, Status Code : 503"));
    auto sdkLog = partners->CallsOf("Log");
    // One line for each of the two responses, in the order they were fired. The exact size is
    // asserted first because the entry is then read by index.
    ASSERT_EQ(sdkLog.size(), 2u);
    EXPECT_EQ(sdkLog[0].detail, "OnRequestResponse status code 200");
    EXPECT_TRUE(sdkLog[0].onMainThread);
}

TEST_F(AttributionManagerTest, AThrowingSenderIsAnErrorLineAndGoesNoFurther) {
    BootWith([] { MakeAttribution(); });
    world.RunFor(1.1);
    // Switched on after the 1.1 s, so the start goes through and the exception meets the two
    // senders alone.
    partners->SetThrowOn("attribution", true);
    AttributionManager& manager = *AttributionManager::Instance();
    EXPECT_NO_THROW(manager.SendEvent_AdRevenue(kRevenue, {}));
    EXPECT_NO_THROW(manager.SendEvent("level_up", {}));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "Exception : scripted attribution failure"));
    // The line break at the end makes this match the heading of the block written for a sent
    // event. Its absence shows that an event whose call threw is not reported as sent.
    EXPECT_FALSE(AnyLineHas("SendEvent_AdRevenue\n"));
}

}  // namespace
