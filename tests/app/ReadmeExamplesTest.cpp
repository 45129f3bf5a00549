#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

// The flags of every `make play ARGS="..."` example in the README.
std::vector<std::string> ReadmeExamples() {
    std::ifstream in(std::string(OS_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    std::vector<std::string> examples;
    const std::regex example(R"(make play ARGS="([^"]*)\")");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), example); it != std::sregex_iterator();
         ++it)
        if ((*it)[1].str() != "...") examples.push_back((*it)[1].str());
    return examples;
}

// Each runs as `make play` runs it (tools/play.sh and the built program), with no display, in a fresh
// home so the player's own files are not touched.
TEST(ReadmeExamplesTest, EveryExampleRunsAsWritten) {
    const fs::path home =
        fs::temp_directory_path() / ("offline-shooter-readme-" + std::to_string(::getpid()));
    std::vector<std::string> examples = ReadmeExamples();
    ASSERT_GE(examples.size(), 2u) << "the README's examples were found";
    examples.push_back("");  // plain `make play`
    for (const std::string& args : examples) {
        fs::remove_all(home);
        fs::create_directories(home);
        ProcessRun run =
            RunShell("cd " + home.string() + " && env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + home.string() +
                     " XDG_DATA_HOME=" + home.string() + "/data XDG_STATE_HOME=" + home.string() + "/state " +
                     OS_SOURCE_DIR + "/tools/play.sh " + fs::absolute(ProgramPath()).string() + " " + args);
        EXPECT_EQ(run.exitCode, 0) << "make play ARGS=\"" << args << "\"\n" << run.output;
        const bool shot = args.find("--screenshot") == std::string::npos || fs::exists(home / "menu.png") ||
                          run.output.find("no window") != std::string::npos;
        EXPECT_TRUE(shot) << run.output;
    }
    fs::remove_all(home);
}

}  // namespace
