/*
 * Runs the local ad, attribution, marketing and store review services on a simulated device and
 * checks what they answer, when, and from which thread. The fixture boots an empty scene; a test
 * then sets the network state, makes its calls and runs the world to just before and just past the
 * service's delay. Ad, attribution and marketing callbacks go through Hear, which collects them as
 * texts that are compared in order. The services write to one shared log file, which is read back
 * to check that keys and tokens stay out of it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/device/AdNetwork.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalAdPanel.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/LocalMarketingService.h"
#include "platform/services/LocalStoreReviewService.h"
#include "tests/support/TestWorld.h"

namespace {

// What a local service delivered, and whether it came from another thread than the test's.
struct Heard {
    std::string what;
    bool offMainThread = false;
};

class LocalPartnersTest : public ::testing::Test {
public:
    // Public because the listener in the attribution test is a separate type and calls it from
    // outside the fixture. The lock is needed since callbacks arrive on other threads while the
    // test's thread reads the list.
    void Hear(std::string what) {
        std::lock_guard lock(mutex);
        heard.push_back({std::move(what), std::this_thread::get_id() != mainThread});
    }

protected:
    TestWorld world;
    // Has to be declared after world, whose temporary folder it uses: members are initialised in
    // the order of declaration.
    std::shared_ptr<ServicesLog> log = std::make_shared<ServicesLog>(world.TempDir() + "/services.log");
    // Taken while the fixture is being constructed, which happens on the thread that runs the
    // test.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<Heard> heard;

    void SetUp() override {
        SceneManager::RegisterScene("Empty", [] {});
        world.Boot("Empty");
    }
    // Returns a copy, so the caller can compare the texts after the lock has been released.
    std::vector<std::string> HeardTexts() {
        std::lock_guard lock(mutex);
        std::vector<std::string> texts;
        for (const Heard& h : heard)
            texts.push_back(h.what);
        return texts;
    }
    // An empty list gives false, so a callback that never came cannot pass as one from a worker.
    bool AllOffMainThread() {
        std::lock_guard lock(mutex);
        for (const Heard& h : heard)
            if (!h.offMainThread) return false;
        return !heard.empty();
    }
    std::string LogText() const {
        std::ifstream in(world.TempDir() + "/services.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Folds error codes and payment details into the text, so a whole answer compares as one
    // string, such as "FailedToLoad 3" or "Paid 1700 USD Precise". Initialize is left to the
    // caller, because one case loads ads without it.
    std::shared_ptr<LocalAdService> StartedAds() {
        auto ads = std::make_shared<LocalAdService>(log, 0.1);
        ads->SetEventHandler([this](const AdEvent& e) {
            std::string text = AdEventKindName(e.kind);
            if (e.kind == AdEventKind::FailedToLoad || e.kind == AdEventKind::FailedToShow)
                text += " " + std::to_string(e.error.code);
            if (e.kind == AdEventKind::Paid)
                text += " " + std::to_string(e.value.valueMicros) + " " + e.value.currencyCode + " " +
                        AdPrecisionName(e.value.precision);
            Hear(text);
        });
        return ads;
    }
};

TEST_F(LocalPartnersTest, AdLoadsFillInTheDevicesRatioAfterItsDelayAndAnswerFromAWorker) {
    struct Case {
        const char* name;
        int fill;
        bool online;
        bool initialise;
        std::vector<std::string> answers;
    };
    const std::string loaded = "Loaded", noFill = "FailedToLoad 3";
    // At 50 percent the misses and fills alternate, starting with a miss, so the four answers are
    // predictable. The offline and uninitialised cases keep the fill at 100, so their failures
    // cannot come from the fill ratio.
    const Case cases[] = {
        {"full fill", 100, true, true, {loaded, loaded, loaded, loaded}},
        {"no fill", 0, true, true, {noFill, noFill, noFill, noFill}},
        {"half fill, evenly spread", 50, true, true, {noFill, loaded, noFill, loaded}},
        {"offline", 100, false, true, std::vector<std::string>(4, "FailedToLoad 2")},
        {"never initialised", 100, true, false, std::vector<std::string>(4, "FailedToLoad 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // These settings are static and outlive a loop pass, so each case sets them all instead of
        // inheriting the last one's.
        AdNetwork::fillPercent = c.fill;
        AdNetwork::loadSeconds = 0.5;
        Application::internetReachability =
            c.online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
        auto ads = StartedAds();
        if (c.initialise) ads->Initialize("app", nullptr);
        // Gives initialisation time to finish before the first load.
        world.RunFor(0.2);
        for (int n = 0; n < 4; ++n)
            ads->Load(AdFormat::Interstitial, "unit");
        // 0.45 s falls short of the 0.5 s load delay; the 0.1 s that follows brings the total to
        // 0.55 s, just past it.
        world.RunFor(0.45);
        EXPECT_TRUE(HeardTexts().empty()) << "answers come after the load delay";
        world.RunFor(0.1);
        EXPECT_EQ(HeardTexts(), c.answers);
        EXPECT_TRUE(AllOffMainThread());
    }
}

TEST_F(LocalPartnersTest, AFullScreenAdIsAPanelItsCloseControlClosesAndLeftAloneItPlaysThroughAndPays) {
    AdNetwork::loadSeconds = 0.1;
    AdNetwork::showSeconds = 2.0;
    AdNetwork::revenueMicros = 1700;
    auto ads = StartedAds();
    ads->Initialize("app", nullptr);
    world.RunFor(0.2);
    // Two ads are loaded up front: the first is closed by its button, the second is left to play
    // to its end.
    const AdHandle closed = ads->Load(AdFormat::Rewarded, "unit-1");
    const AdHandle watched = ads->Load(AdFormat::Rewarded, "unit-2");
    world.RunFor(0.2);
    // Drops the two load answers, so the lists below hold only what showing an ad brings.
    heard.clear();

    ads->Show(closed);
    // No frame has run since Show, so these three events have to be delivered before Show returns.
    EXPECT_EQ(HeardTexts(), (std::vector<std::string>{"Opened", "Impression", "Paid 1700 USD Precise"}));
    EXPECT_FALSE(ads->IsLoaded(closed));
    ASSERT_NE(world.Find(LocalAdPanel::kFullScreenPanel), nullptr);
    world.RunFor(0.5);
    ASSERT_TRUE(world.Press(LocalAdPanel::kCloseButton));
    world.RunFrames(1);
    EXPECT_EQ(HeardTexts().back(), "Closed");
    EXPECT_EQ(world.Find(LocalAdPanel::kFullScreenPanel), nullptr) << "the panel goes with the ad";

    heard.clear();
    ads->Show(watched);
    // 1.9 s is just short of the 2.0 s showing time, so only the three opening events are there.
    // The next 0.2 s passes the end, where the reward must come before the close.
    world.RunFor(1.9);
    EXPECT_EQ(HeardTexts().size(), 3u) << "still playing";
    world.RunFor(0.2);
    EXPECT_EQ(HeardTexts(), (std::vector<std::string>{"Opened", "Impression", "Paid 1700 USD Precise",
                                                      "EarnedReward", "Closed"}));
    // The list was cleared before the second showing, so this covers that showing's five events
    // only.
    EXPECT_TRUE(AllOffMainThread());

    heard.clear();
    ads->Show(watched);
    EXPECT_EQ(HeardTexts(), std::vector<std::string>{"FailedToShow 4"}) << "an ad is shown once";
}

TEST_F(LocalPartnersTest, TheAttributionSdkLogsTheKeysLengthOnlyAndAnswersFromAWorker) {
    // Forwards just the two conversion answers. The app-open callbacks do nothing, so a call to
    // them would not show up in the compared list.
    struct Listener : ConversionDataListener {
        explicit Listener(LocalPartnersTest& t) : test(t) {}
        void onConversionDataSuccess(const std::string& d) override { test.Hear("conversion " + d); }
        void onConversionDataFail(const std::string& e) override { test.Hear("conversion failed " + e); }
        void onAppOpenAttribution(const std::string&) override {}
        void onAppOpenAttributionFailure(const std::string&) override {}
        LocalPartnersTest& test;
    };
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        heard.clear();
        Application::internetReachability =
            online ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
        auto sdk = std::make_shared<LocalAttributionService>(log, 0.4);
        sdk->OnRequestResponse().Add(
            [this](const AttributionResponse& r) { Hear("response " + std::to_string(r.statusCode)); });
        // Comes before InitSDK on purpose: it must be refused with a line in the log and must
        // bring no response.
        sdk->StartSDK();
        sdk->InitSDK("Key4Attribution0000000", "", std::make_shared<Listener>(*this));
        sdk->StartSDK();
        // A repeated start may only be logged. The exact comparison below would fail on a second
        // response.
        sdk->StartSDK();
        // Runs past the 0.4 s delay given to the service, so both the launch response and the
        // conversion answer are in.
        world.RunFor(0.5);
        const std::string launch = online ? "response 200" : "response 0";
        const std::string conversion =
            online ? std::string("conversion ") + LocalAttributionService::kOrganicInstall
                   : "conversion failed no internet connection";
        EXPECT_EQ(HeardTexts(), (std::vector<std::string>{launch, conversion}));
        EXPECT_TRUE(AllOffMainThread());
    }
    // Both the online and the offline run wrote to this log, so it is read once after the loop.
    const std::string text = LogText();
    EXPECT_NE(text.find("start refused: the SDK is not initialised"), std::string::npos);
    // "Key4Attribution" is 15 characters and the seven zeros make 22.
    EXPECT_NE(text.find("developer key: 22 characters"), std::string::npos);
    EXPECT_NE(text.find("already started"), std::string::npos);
    // Searches for the beginning of the key only, so a log line with a shortened key would fail
    // too.
    EXPECT_EQ(text.find("Key4Attribution"), std::string::npos);
}

TEST_F(LocalPartnersTest, TheMarketingSdkInitialisesOnlyWithItsTokenAndAppId) {
    struct Case {
        const char* token;
        const char* appId;
        std::string answer;
    };
    // Either empty value alone is enough to fail, and the failure arrives through the callback
    // after the delay, just as success does.
    const Case cases[] = {{"Token4Marketing", "app", "true 0"},
                          {"", "app", "false 1001"},
                          {"Token4Marketing", "", "false 1001"}};
    for (const Case& c : cases) {
        heard.clear();
        auto sdk = std::make_shared<LocalMarketingService>(log, 0.3);
        MarketingConfig config;
        config.androidAccessToken = c.token;
        config.androidAppId = c.appId;
        sdk->Initialize(config, [this](bool success, int code, const std::string&) {
            Hear(std::string(success ? "true " : "false ") + std::to_string(code));
        });
        // 0.25 s is short of the 0.3 s delay and the further 0.1 s passes it, so an answer given
        // straight from Initialize would be caught here.
        world.RunFor(0.25);
        EXPECT_TRUE(HeardTexts().empty());
        world.RunFor(0.1);
        EXPECT_EQ(HeardTexts(), std::vector<std::string>{c.answer});
        EXPECT_TRUE(AllOffMainThread());
    }
    const std::string text = LogText();
    // Written by the case with the empty token; the other two must not leave their token in the
    // log.
    EXPECT_NE(text.find("access token: missing"), std::string::npos);
    EXPECT_EQ(text.find("Token4Marketing"), std::string::npos);
}

TEST_F(LocalPartnersTest, TheStoreReviewPreparesAFlowOnlineAndShowsItsSheet) {
    auto review = std::make_shared<LocalStoreReviewService>(log, 0.3);
    ServiceTask<ReviewFlowResult> request = review->RequestReviewFlow();
    world.RunFor(0.35);
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_EQ(request.Result().error, ReviewErrorCode::NoError);
    ServiceTask<ReviewErrorCode> launch = review->LaunchReviewFlow(request.Result().info);
    // This info was not handed out by RequestReviewFlow, so the launch must be refused even though
    // a valid one is under way.
    ServiceTask<ReviewErrorCode> stranger = review->LaunchReviewFlow({"made-up"});
    world.RunFor(0.35);
    EXPECT_EQ(launch.Result(), ReviewErrorCode::NoError);
    EXPECT_EQ(stranger.Result(), ReviewErrorCode::InvalidRequest);
    // Switched off only after both launches have been given time to end, so the change affects
    // just the request below.
    Application::internetReachability = NetworkReachability::NotReachable;
    ServiceTask<ReviewFlowResult> offline = review->RequestReviewFlow();
    world.RunFor(0.35);
    EXPECT_EQ(offline.Result().error, ReviewErrorCode::ErrorRequestingFlow);
    EXPECT_NE(LogText().find("rating sheet shown and dismissed"), std::string::npos);
}

}  // namespace
