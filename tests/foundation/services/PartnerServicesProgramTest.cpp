/*
 * Runs the built program as a separate process and judges it by the services.log it leaves in its
 * data directory and by its console output. Each test passes the program a directory of its own,
 * waits for it to exit and then searches the log for the start-up steps of marketing, attribution
 * and ads. The first test also makes sure that the build's keys appear in neither text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/AppSettings.h"
#include "tests/support/TestWorld.h"

namespace {

// Runs the built program with its standard input closed and no display; answers its output.
std::string RunProgram(const std::string& args) {
    const char* binaryDir = std::getenv("OS_TEST_BINARY_DIR");
    // Error output is merged into standard output, so the search for secrets covers both streams.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(binaryDir ? binaryDir : ".") +
                          "/offline-shooter " + args + " </dev/null 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 512> buffer{};
    // Reads up to 511 characters a turn; a longer line simply arrives in several pieces that are
    // joined again.
    while (fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    // Waits for the program to exit, so its log is complete when the caller reads it.
    pclose(pipe);
    return output;
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty text, which then shows up as missing log lines.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PartnerServicesProgramTest : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side out of each other's files.
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-partners-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                          .string();
    // Clears leftovers of an earlier run that had the same process id; a directory that does not
    // exist is no error.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PartnerServicesProgramTest, AHeadlessRunStartsMarketingAtOnceAttributionAtOneSecondAndFillsAds) {
    // The default device profile fills every ad request.
    const std::string out = RunProgram("--headless --seconds 4 --data-dir " + dir);
    const std::string log = ReadFile(dir + "/services.log");
    const std::string timeline[] = {
        "[game 0.000 s | real 0.000 s] marketing: initialise (access token: set, app id: set, sdk app id: "
        "set, "
        "log level: Warning, debug mode: off",
        "[game 1.000 s | real 1.000 s] attribution: debug mode off",
        "[game 1.000 s | real 1.000 s] attribution: initialised (developer key: 22 characters",
        "[game 1.000 s | real 1.000 s] attribution: started",
        "ads: initialise (app id: set)",
        "ads: initialised",
        "ads: loaded AppOpen",
    };
    std::size_t at = 0;
    for (const std::string& line : timeline) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        // The next search starts where this line was found, so the order counts as well as the
        // presence. The ads lines carry no time and are checked by order alone.
        at = found;
    }
    EXPECT_EQ(log.find("payload"), std::string::npos);
    EXPECT_NE(log.find("didReceiveConversionData : ("), std::string::npos) << "its length only";
    // No secret of the build reaches a log.
    TestWorld world;
    const AppSettings& settings = AppSettings::Current();
    for (const std::string& secret : {settings.attributionDevKey, settings.marketingAccessToken}) {
        // An empty string is found at position 0 of any text, so a missing key is reported here as
        // its own failure.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(log.find(secret), std::string::npos);
        EXPECT_EQ(out.find(secret), std::string::npos);
    }
}

TEST_F(PartnerServicesProgramTest, OfflineMarketingStillStartsButTheAdSdkWaitsForANetwork) {
    RunProgram("--headless --seconds 3 --device offline --data-dir " + dir);
    const std::string log = ReadFile(dir + "/services.log");
    EXPECT_NE(log.find("[game 0.000 s | real 0.000 s] marketing: initialise"), std::string::npos) << log;
    EXPECT_NE(log.find("attribution: launch request answered 0"), std::string::npos) << log;
    // This text is also the beginning of "ads: initialised", so one search rules out both lines.
    EXPECT_EQ(log.find("ads: initialise"), std::string::npos) << log;
}

}  // namespace
