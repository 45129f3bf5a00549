/*
 * Checks how configuration values travel from a JSON file through a fetch and an activation to
 * GetValue. A fetch ends only while the world runs, so the tests wait for it with RunUntil, and
 * its values are not served before Activate. GetValue also tells the source: Remote for an
 * activated value, Default for one set in code, Static with empty text when neither has the key.
 * Tests that need a file write it before they fetch.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/app/Application.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class LocalRemoteConfigServiceTest : public ::testing::Test {
protected:
    TestWorld world;
    // The order of these members matters: the path needs world, and the service needs the path.
    std::string file = world.TempDir() + "/remote-config.json";
    LocalRemoteConfigService service{file, 0.25};

    // Each test has a new world, so the executor is attached again to the engine that is running
    // now.
    void SetUp() override { MainThreadExecutor::AttachToRunningEngine(); }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a fetch can read it. Earlier content is replaced.
    void Write(const std::string& text) { std::ofstream(file) << text; }

    // Fetches and activates, as the game does; the fetch's status.
    TaskStatus FetchAndActivate() {
        ServiceTask<Unit> fetch = service.Fetch(0.0);
        // Running stands for a fetch that did not end within the 5 s limit. A failed fetch is
        // returned as it is, without activation.
        if (!world.RunUntil([&] { return fetch.IsCompleted(); }, 5.0)) return TaskStatus::Running;
        if (fetch.IsCompletedSuccessfully()) service.Activate();
        return fetch.Status();
    }
};

TEST_F(LocalRemoteConfigServiceTest, FetchedValuesOutrankDefaultsAndKeepTheirText) {
    Write(R"({"DamageControl": 0.5, "SplashAppOpen": false, "Banners_Switching": 1,
              "ModeUnlocking": {"Sniper": true}, "Name": "text", "Nothing": null})");
    service.SetDefaults({{"DamageControl", "1.0"}, {"QuitInterAd", "True"}});
    EXPECT_EQ(service.GetValue("DamageControl").source, ValueSource::Default);
    ASSERT_EQ(FetchAndActivate(), TaskStatus::RanToCompletion);

    // Values come back as text: false turns into "False", a nested object into JSON without
    // spaces, and a string loses its quotes. A null counts as no value, so "Nothing" answers just
    // like the key that was never there.
    const std::map<std::string, std::pair<std::string, ValueSource>> expected = {
        {"DamageControl", {"0.5", ValueSource::Remote}},
        {"SplashAppOpen", {"False", ValueSource::Remote}},
        {"Banners_Switching", {"1", ValueSource::Remote}},
        {"ModeUnlocking", {R"({"Sniper":true})", ValueSource::Remote}},
        {"Name", {"text", ValueSource::Remote}},
        {"QuitInterAd", {"True", ValueSource::Default}},
        {"Nothing", {"", ValueSource::Static}},
        {"Unknown", {"", ValueSource::Static}},
    };
    for (const auto& [key, value] : expected) {
        ConfigValue got = service.GetValue(key);
        EXPECT_EQ(got.text, value.first) << key;
        EXPECT_EQ(got.source, value.second) << key;
    }
    EXPECT_DOUBLE_EQ(service.GetValue("DamageControl").DoubleValue(), 0.5);
    EXPECT_FALSE(service.GetValue("SplashAppOpen").BooleanValue());
}

TEST_F(LocalRemoteConfigServiceTest, TheFetchTakesItsDelayInRealTime) {
    // Scaled time stands still at 0, so the fetch can end only if its delay counts real time.
    Time::timeScale = 0.0f;
    const double start = Time::realtimeSinceStartupAsDouble;
    ServiceTask<Unit> fetch = service.Fetch(0.0);
    ASSERT_TRUE(world.RunUntil([&] { return fetch.IsCompleted(); }, 5.0));
    // The end is noticed at a frame, so it may be off by up to one frame of 1/60 s.
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble - start, 0.25, 1.0 / 60 + 1e-6);
}

TEST_F(LocalRemoteConfigServiceTest, AMissingOrMalformedFileIsAFetchWithNoRemoteValues) {
    struct Case {
        const char* content;  // nullptr: no file
        bool warned;
    };
    // A missing file is an ordinary state and gives no warning. The last two entries are valid
    // JSON, but their top level is not an object, so they are treated like broken text.
    const Case cases[] = {
        {nullptr, false}, {"{not json", true}, {"[1, 2]", true}, {"\"DamageControl\"", true}};
    for (const Case& c : cases) {
        // Removes what an earlier case wrote, so nullptr means no file wherever it stands in the
        // table.
        std::remove(file.c_str());
        if (c.content) Write(c.content);
        // A warning left by an earlier case would otherwise satisfy the check below.
        world.ClearLog();
        LocalRemoteConfigService fresh{file, 0.0};
        fresh.SetDefaults({{"DamageControl", "1.0"}});
        ServiceTask<Unit> fetch = fresh.Fetch(0.0);
        ASSERT_TRUE(world.RunUntil([&] { return fetch.IsCompleted(); }, 1.0));
        EXPECT_TRUE(fetch.IsCompletedSuccessfully()) << (c.content ? c.content : "no file");
        fresh.Activate();
        EXPECT_EQ(fresh.GetValue("DamageControl").source, ValueSource::Default);
        EXPECT_EQ(world.Logged(LogLevel::Warning, "the defaults stand"), c.warned)
            << (c.content ? c.content : "no file");
    }
}

TEST_F(LocalRemoteConfigServiceTest, WithoutInternetTheFetchFails) {
    Write(R"({"DamageControl": 0.5})");
    Application::internetReachability = NetworkReachability::NotReachable;
    EXPECT_EQ(FetchAndActivate(), TaskStatus::Faulted);
    // Static and not Default, because this test sets no defaults.
    EXPECT_EQ(service.GetValue("DamageControl").source, ValueSource::Static);
}

TEST_F(LocalRemoteConfigServiceTest, OnlyAnActivatedFetchIsAnswered) {
    Write(R"({"DamageControl": 0.5})");
    ServiceTask<Unit> fetch = service.Fetch(0.0);
    ASSERT_TRUE(world.RunUntil([&] { return fetch.IsCompleted(); }, 1.0));
    EXPECT_EQ(service.GetValue("DamageControl").source, ValueSource::Static);
    ServiceTask<bool> activate = service.Activate();
    // Read without running a frame, so Activate has to hand back a task that is already finished.
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(service.GetValue("DamageControl").text, "0.5");
    EXPECT_FALSE(service.Activate().Result()) << "nothing new to activate";
}

}  // namespace
