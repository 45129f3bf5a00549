// The level's start, complete and fail events, as the analytics service receives them.
#include <gtest/gtest.h>

#include "foundation/services/AnalyticsManager.h"
#include "platform/services/ScriptedVendor.h"
#include "player/weapons/WeaponBehavior.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// Runs levels with a scripted analytics vendor and compares the text of the events they send.
// StartAnalytics installs the vendor and waits for the service before the manager wakes, and
// LevelEvents later reads the recorded calls back through this shared pointer. The start event
// goes out with the first frame, and the complete or fail event follows from the kills or the
// forced loss.
std::shared_ptr<ScriptedVendor> vendor;

// The scripted vendor goes with the test, whatever way it ends.
struct VendorGone {
    ~VendorGone() { vendor.reset(); }
};

// The analytics service is up before the level starts, as it is after the start-up scenes.
void StartAnalytics(TestWorld& world) {
    // Each install replaces the vendor of the level before, so a test that plays two levels counts
    // the second one's events from zero.
    vendor = ScriptedVendor::Install();
    GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>().isAutoInitilized = true;
    ASSERT_TRUE(world.RunUntil([] { return AnalyticsManager::IsInitialized(); }, 10.0));
}

std::vector<std::string> LevelEvents() {
    std::vector<std::string> events;
    // Keeps the recorded order, which the tests index into, and drops calls whose text does not
    // begin with "Level" or "Fail".
    for (const ServiceCall& call : vendor->CallsOf("LogEvent"))
        if (call.detail.find("Level") == 0 || call.detail.find("Fail") == 0) events.push_back(call.detail);
    return events;
}

struct EventCase {
    const char* name;
    int mode;
    int level;
    const char* start;
    const char* complete;
    const char* fail;
};

class LevelEventsTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(LevelEventsTest, StartAndCompleteOrFailNameTheModeAndLevel) {
    const EventCase& c = GetParam();
    // Declared before the levels so that it is destroyed after them: the vendor stays in place
    // while a level is torn down.
    VendorGone gone;
    {
        LevelFixture level(c.mode, c.level, LevelFixture::PlainRecord(2), StartAnalytics);
        PlayerPrefs::SetInt("Death", 3);
        PlayerPrefs::SetInt("Grenade", 2);
        level.world.RunFrames(1);
        WeaponBehavior::bulletCount = 9;
        level.world.RunFor(12.0);
        level.Kill(2);
        const std::vector<std::string> events = LevelEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], std::string(c.start) + " level_index=" + std::to_string(c.level));
        // Bullets is whole bullets per kill of the quota: 9 / 2 gives 4. Death=3 shows that the
        // event reads the count before the win clears it, and Time=12 comes from the twelve
        // seconds run above.
        const std::string complete = std::string(c.complete) + " level_index=" + std::to_string(c.level) +
                                     " Death=3 Health=100 Bullets=4 Time=12";
        EXPECT_EQ(events[1].substr(0, complete.size()), complete) << events[1];
        EXPECT_NE(events[1].find(" Injection=0 Grenade=2 HeadShot=0 WeaponCount=0 AverageFPS="),
                  std::string::npos)
            << events[1];
    }
    {
        LevelFixture level(c.mode, c.level, LevelFixture::PlainRecord(2), StartAnalytics);
        level.world.RunFrames(1);
        // The fail event is sent within this call, as no frame runs before the events are read.
        level.manager->ForceLevelFail();
        const std::vector<std::string> events = LevelEvents();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[1], std::string(c.fail) + " level_index=" + std::to_string(c.level));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LevelEventsTest,
    ::testing::Values(EventCase{"Assault", LevelSelectionNew::ASSAULT, 4, "LevelStartAssaultMode",
                                "LevelCompleteAssaultMode", "FailAssault"},
                      EventCase{"Sniper", LevelSelectionNew::SNIPER, 2, "LevelStartSniperMode",
                                "LevelCompleteSniperMode", "FailSniper"},
                      EventCase{"Cover", LevelSelectionNew::COVERSTRIKE, 7, "LevelStartCSMode",
                                "LevelCompleteCSMode", "FailCoverStrike"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelEventsTest, AQuotaOfNoKillsSendsNoBulletsPerKill) {
    VendorGone gone;
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(0), StartAnalytics);
    WeaponBehavior::bulletCount = 5;
    // With a quota of 0 this first kill already wins. Five bullets cannot be divided by no kills,
    // so the event must say 0. No frame has run, which leaves the complete event as the first one.
    level.manager->OnEnemyKilled();
    const std::vector<std::string> events = LevelEvents();
    ASSERT_EQ(events.size(), 1u) << "the start event waits for the first frame";
    EXPECT_NE(events[0].find(" Bullets=0 "), std::string::npos) << events[0];
}

}  // namespace
