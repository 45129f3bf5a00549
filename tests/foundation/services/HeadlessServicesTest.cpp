/*
 * Runs the start-up of the services from outside and from inside. The first three tests start the
 * game as a separate headless process with its own data directory and read its output, exit code
 * and files. The last one uses the local vendor within the test process, where each default can be
 * asked for directly. The remote value 0.5 for DamageControl differs from the default 1.0, so the
 * value printed or returned tells whether a fetch took effect.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/ProcessRun.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/services/VendorServiceObjects.h"
#include "platform/app/Application.h"
#include "platform/services/LocalVendor.h"
#include "tests/foundation/services/ServiceTestWorld.h"

namespace {

// The position of `text` in `output`, after `from`; npos when absent.
std::size_t Find(const std::string& output, const std::string& text, std::size_t from = 0) {
    return output.find(text, from);
}

class HeadlessServicesTest : public ::testing::Test {
protected:
    // The process number and the test's name keep runs that happen side by side out of each
    // other's files.
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-services-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                          .string();
    void SetUp() override {
        // Leftovers from an earlier run with the same process number would otherwise be read as
        // this run's data.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(HeadlessServicesTest, ARunFetchesItsRemoteValuesOnTheStartUpTimetable) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(dir + "/tuning.json") << R"({"DamageControl": 0.5})";
    std::string out = RunGame("--headless --log-level debug --seconds 3 --data-dir " + dir +
                              "/data --remote-config " + dir + "/tuning.json")
                          .output;
    // Each line in the order and at the time the shared start-up gives it.
    const std::vector<std::string> timeline = {
        "[Analytics Log] [0.100 s] Initilizing...",
        "[CrashReport Log] [0.300 s] A sibling service is initialising: trying again in 5 s.",
        "[RemoteConfig Log] [0.400 s] A sibling service is initialising",
        "[Analytics Log] [0.467 s] Initilized Successfull",
        "[CrashReport Log] [0.467 s] Initilized Successfully...",
        "[RemoteConfig Log] [0.500 s] Initilized Successful.",
        "[RemoteConfig Log] [0.800 s] Fetching remote values...",
        "[RemoteConfig Log] [1.067 s] Fetch completed",
        "[RemoteConfig Log] [1.383 s] Remote Config Fetched Successfully...",
        "DamageControl\n0.5\n",
    };
    std::size_t at = 0;
    for (const std::string& line : timeline) {
        // The search goes on from the previous match, so a line that occurs only before it counts
        // as missing and the order is checked along with the presence.
        std::size_t found = Find(out, line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out;
        at = found;
    }
    std::ifstream events(dir + "/data/analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(events, first));
    EXPECT_NE(first.find("\"session_start\""), std::string::npos);
}

TEST_F(HeadlessServicesTest, AMalformedRemoteConfigFileIsAWarningAndTheDefaultsStand) {
    // The object is cut off after a comma, so the file is not valid JSON although it contains a
    // readable 0.5.
    std::ofstream(dir + "/data-remote.json") << R"({"DamageControl": 0.5,)";
    std::filesystem::create_directories(dir + "/data");
    // Moved to the name that is read from the data directory by itself: this run is started
    // without the --remote-config option.
    std::filesystem::rename(dir + "/data-remote.json", dir + "/data/remote-config.json");
    std::string out = RunGame("--headless --log-level debug --seconds 2 --data-dir " + dir + "/data").output;
    EXPECT_NE(Find(out, "warning: remote values in " + dir + "/data/remote-config.json cannot be read"),
              std::string::npos)
        << out;
    // A broken file does not stop the fetch from completing. It merely brings no values, so the
    // default 1.0 is printed next.
    EXPECT_NE(Find(out, "Remote Config Fetched Successfully..."), std::string::npos) << out;
    EXPECT_NE(Find(out, "DamageControl\n1.0\n"), std::string::npos) << out;
}

TEST_F(HeadlessServicesTest, AnOfflineDeviceFetchesNothingAndTheRunReachesItsEnd) {
    std::ofstream(dir + "/tuning.json") << R"({"DamageControl": 0.5})";
    // The file with 0.5 is still passed, so its value missing from the output shows that being
    // offline kept it out.
    ProcessRun run = RunGame("--headless --log-level debug --seconds 3 --device offline --data-dir " + dir +
                             "/data --remote-config " + dir + "/tuning.json");
    const std::string& out = run.output;
    EXPECT_NE(Find(out, "[Analytics Log] [0.100 s] No internet connection"), std::string::npos) << out;
    EXPECT_NE(Find(out, "[RemoteConfig Log] [0.400 s] No internet connection"), std::string::npos) << out;
    EXPECT_EQ(Find(out, "Remote Config Fetched Successfully"), std::string::npos) << out;
    EXPECT_EQ(Find(out, "Fetching remote values"), std::string::npos) << out;
    EXPECT_EQ(Find(out, "DamageControl\n0.5"), std::string::npos) << out;
    EXPECT_EQ(run.exitCode, 0) << out;
}

// Offline, with the program's own local services: no fetch reaches the server, every key answers its
// default and the run goes on.
TEST(OfflineServicesTest, AnOfflineRunAnswersEveryDefaultAndGoesOn) {
    TestWorld world;
    std::ofstream(world.TempDir() + "/remote-config.json") << R"({"DamageControl": 0.5})";
    VendorServices::Install(MakeLocalVendor());
    // Set before the boot so that the services find no network at their first attempt.
    Application::internetReachability = NetworkReachability::NotReachable;
    SceneManager::RegisterScene("Offline", [] { VendorServiceObjects::Create(); });
    world.Boot("Offline");
    world.RunFor(3.0);
    RemoteConfigManager& manager = *RemoteConfigManager::Instance();
    EXPECT_FALSE(manager.IsRemoteValueFetched());
    EXPECT_FALSE(world.Logged(LogLevel::Debug, "Remote Config Fetched Successfully"));
    EXPECT_TRUE(world.Logged(LogLevel::Debug, "No internet connection: no fetch in this run"));
    EXPECT_FALSE(world.Logged(LogLevel::Debug, "Fetching remote values"));
    // The loop goes over what the manager loaded, so keys added later are covered without a change
    // here.
    for (const DataType& entry : manager.defaultValue)
        EXPECT_EQ(manager.GetRemoteConfig(entry.Key, false), entry.Value) << entry.Key;
    double damage = 0.0;
    manager.GetRemoteConfig(RemoteConfig_Key_Enum::DamageControl, RemoteConfig_Type::Double, damage);
    EXPECT_DOUBLE_EQ(damage, 1.0);
    // The limit lies a little under the 3 s asked for, which leaves room for rounding when frame
    // times are added up.
    EXPECT_GT(Time::realtimeSinceStartupAsDouble, 2.99);
}

}  // namespace
