/*
 * Checks that analytics events end up in a local file as one JSON object per line, by parsing that
 * file back. TestWorld supplies the temporary folder and the clock behind the time stamps. Events
 * are written only while collection is enabled, and enabling it writes a session_start record of
 * its own, so the file holds records that the test never logged by name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/LocalAnalyticsService.h"
#include "tests/support/TestWorld.h"

namespace {

// A line that is not valid JSON makes parse throw, which fails the calling test. A file that
// cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        records.push_back(nlohmann::json::parse(line));
    return records;
}

TEST(LocalAnalyticsServiceTest, EachEventIsOneLineWithTimeNameAndTypedParameters) {
    TestWorld world;
    const std::string path = world.TempDir() + "/analytics.jsonl";
    {
        // The inner scope destroys this service before a second one opens the same path, as two
        // runs of the game would.
        LocalAnalyticsService service(path);
        service.SetAnalyticsCollectionEnabled(true);
        world.RunFor(0.5);
        service.LogEvent("OnlyLevel_3");
        // The argument's type decides the JSON type: this "3" stays a string, while the 1200 below
        // is read back as a number.
        service.LogEvent("LevelWithParam", "LevelNumber", std::string_view("3"));
        service.LogEvent("Score", "points", std::int64_t{1200});
        std::vector<AnalyticsParameter> many = {AnalyticsParameter::String("Mode", "NewMode"),
                                                AnalyticsParameter::Double("Health", 62.5),
                                                AnalyticsParameter::Long("Level", 4)};
        service.LogEvent("LevelDictionary", many);
        service.SetAnalyticsCollectionEnabled(false);
        service.LogEvent("Dropped");
    }
    LocalAnalyticsService later(path);  // a later run appends
    later.SetAnalyticsCollectionEnabled(true);

    std::vector<nlohmann::json> records = ReadLines(path);
    // One session_start and four events from the first run, plus the session_start of the second.
    // "Dropped" came after collection was switched off and leaves no record.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0]["name"], "session_start");
    EXPECT_EQ(records[1]["name"], "OnlyLevel_3");
    EXPECT_TRUE(records[1]["parameters"].empty());
    // The tolerance allows one frame at 60 per second, plus a millisecond for rounding.
    EXPECT_NEAR(records[1]["time"].get<double>(), 0.5, 1.0 / 60 + 1e-3);
    EXPECT_EQ(records[2]["parameters"]["LevelNumber"], "3");
    EXPECT_EQ(records[3]["parameters"]["points"], 1200);
    EXPECT_EQ(records[4]["parameters"]["Mode"], "NewMode");
    EXPECT_DOUBLE_EQ(records[4]["parameters"]["Health"].get<double>(), 62.5);
    EXPECT_EQ(records[4]["parameters"]["Level"], 4);
    EXPECT_EQ(records[5]["name"], "session_start") << "the second run's own session";
}

TEST(LocalAnalyticsServiceTest, UserPropertiesAndTheTimeOutAreKept) {
    TestWorld world;
    LocalAnalyticsService service(world.TempDir() + "/analytics.jsonl");
    service.SetUserProperty("sign_up_method", "Device");
    service.SetSessionTimeoutDuration(std::chrono::minutes(45));
    EXPECT_EQ(service.UserProperties().at("sign_up_method"), "Device");
    EXPECT_EQ(service.SessionTimeout(), std::chrono::minutes(45));
}

}  // namespace
