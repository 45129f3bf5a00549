/*
 * Tests how the program's arguments become a CommandLine. Parse takes the list of arguments, fills
 * in the options and returns true, or returns false and puts the reason in error. Some rules
 * concern a single value, others tie options together: --mode with --level, --frames against
 * --seconds, and --screenshot with a limit on the run. No world is needed, because the result
 * depends on the arguments alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, AcceptsEachOptionAndItsValue) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(
        CommandLine::Parse({"--headless", "--seconds", "4.5", "--data-dir", "/tmp/x", "--device", "tier1",
                            "--remote-config", "/tmp/r.json", "--log-level", "warning", "--autoplay"},
                           options, error))
        << error;
    EXPECT_TRUE(options.headless);
    // seconds is empty unless the option was given, so it is dereferenced here, while frames below
    // must still be empty.
    EXPECT_DOUBLE_EQ(*options.seconds, 4.5);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_EQ(options.device, "tier1");
    EXPECT_EQ(options.remoteConfigFile, "/tmp/r.json");
    EXPECT_EQ(options.logLevel, "warning");
    EXPECT_FALSE(options.frames);
    EXPECT_TRUE(options.autoplay);
    EXPECT_FALSE(options.autoplayFail);
}

TEST(CommandLineTest, TheFailFlagIsTheScriptedPlayerWithAForcedLoss) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--autoplay-fail", "--mode", "assault", "--level", "3"}, options, error))
        << error;
    // The one flag switches on both fields, so code that asks only for autoplay also covers the
    // forced loss.
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.autoplayFail);
    EXPECT_NE(CommandLine::Usage().find("--autoplay-fail"), std::string::npos);
}

TEST(CommandLineTest, WindowAndScreenshotOptions) {
    CommandLine options;
    std::string error;
    // The defaults are read before Parse runs, as the arguments below replace them.
    EXPECT_EQ(options.windowWidth, 1280) << "landscape by default";
    EXPECT_EQ(options.windowHeight, 720);
    // The screenshot comes with --frames because Parse refuses one for a run without an end.
    ASSERT_TRUE(CommandLine::Parse(
        {"--window", "800x600", "--fullscreen", "--screenshot", "out.png", "--frames", "2"}, options, error))
        << error;
    EXPECT_EQ(options.windowWidth, 800);
    EXPECT_EQ(options.windowHeight, 600);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.screenshot, "out.png");
}

TEST(CommandLineTest, ACampaignLevelIsChosenByModeAndNumber) {
    struct Case {
        std::vector<std::string> args;
        int mode;
        int level;
    };
    // The modes map to 0, 1 and 5, so the numbers are not consecutive. The rows with 5000, 16 and
    // 10 use the highest level of each mode, and the second row shows that the two options may
    // come in either order.
    const std::vector<Case> cases = {
        {{"--mode", "assault", "--level", "1"}, 0, 1},
        {{"--level", "5000", "--mode", "assault"}, 0, 5000},
        {{"--mode", "sniper", "--level", "16"}, 1, 16},
        {{"--mode", "cover", "--level", "10"}, 5, 10},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        ASSERT_TRUE(CommandLine::Parse(c.args, options, error)) << error;
        EXPECT_EQ(options.campaignMode, c.mode) << c.args[1];
        EXPECT_EQ(options.campaignLevel, c.level) << c.args[1];
    }
    CommandLine none;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless"}, none, error));
    // A mode of -1 means that no level was chosen. Since 0 stands for assault, zero could not
    // serve as the unset value.
    EXPECT_EQ(none.campaignMode, -1) << "no level asked for: the menu waits";
}

TEST(CommandLineTest, RefusesBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Some rows look valid at first sight. "nan" can be read as a number but fails every
    // comparison, so a plain test for negative values would let it through. "10x10" has the right
    // form but is too small, and "Assault" fails because mode names are case-sensitive. The values
    // 5001, 17 and 11 each lie one above the highest level of their mode.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option"},
        {{"--seconds"}, "needs a value"},
        {{"--seconds", "soon"}, "number of seconds"},
        {{"--seconds", "-1"}, "number of seconds"},
        {{"--seconds", "nan"}, "number of seconds"},
        {{"--frames", "2.5"}, "whole number"},
        {{"--frames", "10", "--seconds", "1"}, "not both"},
        {{"--log-level", "loud"}, "unknown log level"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--device", ""}, "needs a device profile name"},
        {{"--until-scene", ""}, "needs a scene name"},
        {{"--scene", ""}, "needs a scene name"},
        {{"--remote-config", ""}, "needs a file"},
        {{"--window", "1280"}, "size such as"},
        {{"--window", "10x10"}, "size such as"},
        {{"--window", "800x-600"}, "size such as"},
        {{"--screenshot", "a.png"}, "--frames N or --seconds S"},
        {{"--screenshot", "a.png", "--frames", "3", "--headless"}, "leave out --headless"},
        {{"--mode", "arcade", "--level", "1"}, "assault, sniper or cover"},
        {{"--mode", "Assault", "--level", "1"}, "assault, sniper or cover"},
        {{"--mode"}, "needs a value"},
        {{"--mode", "sniper"}, "--mode needs --level"},
        {{"--level", "3"}, "--level needs --mode"},
        {{"--mode", "assault", "--level", "0"}, "level number"},
        {{"--mode", "assault", "--level", "-2"}, "level number"},
        {{"--mode", "assault", "--level", "two"}, "level number"},
        {{"--mode", "assault", "--level", "5001"}, "assault has levels 1 to 5000"},
        {{"--mode", "sniper", "--level", "17"}, "sniper has levels 1 to 16"},
        {{"--mode", "cover", "--level", "11"}, "cover has levels 1 to 10"},
        {{"--mode", "assault", "--level", "2", "--scene", "TestLevel"}, "leave out --scene"},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, options, error)) << c.args[0];
        // Only a fragment of the message is looked for, so its wording may change around that
        // fragment. This also shows that the arguments were refused for the intended reason and
        // not for some other one.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.args[0] << ": " << error;
    }
}

}  // namespace
