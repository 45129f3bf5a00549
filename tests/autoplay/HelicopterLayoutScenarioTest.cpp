// A helicopter layout played through by the scripted player in the built program: the helicopter is shot
// down once on the way to the win.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/ProcessRun.h"

namespace {

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

TEST(HelicopterLayoutScenarioTest, TheTenthAssaultLevelIsWonWithItsHelicopterShotDownOnce) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("offline-shooter-heli-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(dir);
    const ProcessRun run = RunGame("--headless --autoplay --mode assault --level 10 --data-dir " + dir);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("level assault 10 won at [0-9.]+ s"))) << run.output;
    EXPECT_EQ(Occurrences(run.output, "the enemy helicopter is shot down"), 1) << run.output;
}

}  // namespace
