/*
 * Runs the built game as a separate process and checks it from the outside: exit code, printed
 * text, and the files it leaves in a data folder. The fixture gives each test its own folder name
 * and clears it before and after, so a test starts with no saved game. Runs with no special
 * environment go through RunGame; those that need an SDL video driver chosen go through RunProgram
 * or RunOffscreen, which put it in front of the command. In these tests exit code 2 goes with
 * refused flags and 1 with a run that started or set up but failed.
 */
#include <gtest/gtest.h>

#include "tests/support/ProcessRun.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/render/Picture.h"
#include "platform/store/PrefsStore.h"

namespace {

// The result of one finished process; output holds standard output and standard error in one text.
struct ProgramRun {
    int exitCode;
    std::string output;
};

// Runs the built program with its standard input closed and no display, as CI does.
ProgramRun RunProgram(const std::string& args, const std::string& environment = "") {
    // Without the variable the program is looked for in the current directory.
    const char* binaryDir = std::getenv("OS_TEST_BINARY_DIR");
    std::string program = std::string(binaryDir ? binaryDir : ".") + "/offline-shooter";
    // The shell splits this string, so args may hold several flags, but a path with spaces would
    // break apart. The environment text sits before the program name because env reads NAME=value
    // words there as settings. The final 2>&1 sends error messages down the same pipe.
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " " + program + " " + args + " </dev/null 2>&1";
    // The -1 stands until the process is known to have exited, so a failed popen cannot pass for
    // exit code 0.
    ProgramRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    // Reads to the end before pclose, so the game is never left blocked on a full pipe. fgets
    // takes at most 511 characters and keeps the newline; a longer line comes in pieces that join
    // up again here.
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    int status = pclose(pipe);
    // pclose gives a wait status, not an exit code, so it has to be unpacked first.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ProgramTest : public ::testing::Test {
protected:
    // The process id and the test name together keep tests apart, even when several test processes
    // run at once.
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("offline-shooter-program-" + std::to_string(::getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                          .string();
    // The folder is removed but not created: tests below check that the program creates it, or
    // leaves it absent.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A run drawn offscreen; false (the test skipped) where no OpenGL context can be made.
    bool RunOffscreen(const std::string& args, ProgramRun& run) {
        run = RunProgram(args + " --data-dir " + dir, "SDL_VIDEODRIVER=offscreen");
        // The program's own message tells that it fell back to no video. A run that crashed
        // without printing it still returns true, and the caller's exit code check then catches
        // it. The output is filled either way, so a skip can show it.
        return run.output.find("running headless") == std::string::npos;
    }
};

TEST_F(ProgramTest, AnOfflineLaunchReachesTheMenuAtFiveAndAHalfSeconds) {
    ProcessRun run =
        RunGame("--headless --device offline --until-scene MainMenu --data-dir " + dir + "/new/folder");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A text that is missing gives npos, the largest size_t. A missing splash or preloader line
    // therefore fails one of the two order checks, but a missing menu line would satisfy them,
    // which is why only menu is asserted first.
    std::size_t splash = run.output.find("scene PreSplash loaded at 0.00 s");
    std::size_t preloader = run.output.find("scene Preloader loaded at 1.00 s");
    std::size_t menu = run.output.find("scene MainMenu loaded at 5.50 s");
    ASSERT_NE(menu, std::string::npos) << run.output;
    EXPECT_LT(splash, preloader);
    EXPECT_LT(preloader, menu);
    // 330 frames in 5.50 s is 60 frames for each second of game time.
    EXPECT_NE(run.output.find("ran 330 frames, 5.50 s of game time, ending in scene MainMenu"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir + "/new/folder/prefs.db")) << "a missing data folder is created";
    EXPECT_TRUE(std::filesystem::exists(dir + "/new/folder/offline-shooter.log"));
}

TEST_F(ProgramTest, ASceneNeverReachedIsAFailure) {
    // Two seconds is well short of the 5.50 s at which an offline launch reaches the menu.
    ProcessRun run = RunGame("--headless --seconds 2 --until-scene MainMenu --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("scene MainMenu was not reached"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, ASceneTheGameDoesNotHaveIsRefusedAtOnce) {
    ProcessRun run = RunGame("--headless --until-scene Nowhere --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no scene named 'Nowhere'"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("scene PreSplash loaded"), std::string::npos) << "nothing ran";
    // Holds only because SetUp removed the folder, so its presence would mean this run made it.
    EXPECT_FALSE(std::filesystem::exists(dir)) << "the data folder was not touched";
}

TEST_F(ProgramTest, ATestLevelCanBeStartedDirectlyAndAnUnknownOneIsRefused) {
    ProcessRun run = RunGame("--headless --scene TestLevel --seconds 3 --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene TestLevel loaded at 0.00 s"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("scene PreSplash loaded"), std::string::npos) << "the start-up road is skipped";
    EXPECT_NE(run.output.find("ending in scene TestLevel"), std::string::npos) << run.output;
    ProcessRun unknown = RunGame("--headless --scene Nowhere --data-dir " + dir);
    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_NE(unknown.output.find("--scene: the game has no scene named 'Nowhere'"), std::string::npos)
        << unknown.output;
}

TEST_F(ProgramTest, TheScriptedPlayerPlaysATestLevelUntilTheTimeRunsOut) {
    ProcessRun run = RunGame("--headless --autoplay --scene TestLevel --seconds 5 --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ending in scene TestLevel"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, ThePreviousRunsLogIsKeptBesideTheNewOne) {
    // Three runs are needed to show that just one old log is kept. After the third, the log is
    // from tier2 and the .1 file from tier1, while tier0 must be gone from both.
    for (const char* device : {"tier0", "tier1", "tier2"}) {
        ProcessRun run =
            RunGame(std::string("--headless --frames 2 --device ") + device + " --data-dir " + dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    // A missing file reads as an empty string, so the checks that expect a profile name fail
    // instead of crashing.
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string log = read(dir + "/offline-shooter.log");
    const std::string previous = read(dir + "/offline-shooter.log.1");
    EXPECT_NE(log.find("device profile tier2"), std::string::npos) << log;
    EXPECT_EQ(log.find("device profile tier1"), std::string::npos) << "each run starts its own log";
    EXPECT_NE(previous.find("device profile tier1"), std::string::npos) << previous;
    EXPECT_EQ(previous.find("device profile tier0"), std::string::npos) << "one earlier run is kept";
}

TEST_F(ProgramTest, BadFlagsPrintUsageAndExitTwo) {
    // In order: an unknown flag, a value left out, two run lengths at once, a mode that is not
    // accepted, and a level that is not accepted for its mode.
    for (const char* args : {"--bogus", "--seconds", "--frames 3 --seconds 1", "--mode arcade --level 1",
                             "--mode sniper --level 17"}) {
        ProcessRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find("usage: offline-shooter"), std::string::npos) << args;
    }
}

TEST_F(ProgramTest, AChosenLevelIsPlayedOnceTheMenuIsUp) {
    ProcessRun run =
        RunGame("--headless --device offline --mode sniper --level 3 --until-scene Game --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t menu = run.output.find("scene MainMenu loaded at 5.50 s");
    std::size_t game = run.output.find("scene Game loaded at");
    ASSERT_NE(menu, std::string::npos) << run.output;
    ASSERT_NE(game, std::string::npos) << run.output;
    EXPECT_LT(menu, game);
    auto store = PrefsStore::OpenReadOnly(dir + "/prefs.db");
    ASSERT_TRUE(store);
    // Each fallback differs from the expected number, so a key that was never stored fails here
    // rather than matching by chance.
    EXPECT_EQ(store->GetInt("sniperCurrentLevel", 0), 3) << "the level is chosen as the menu chooses it";
    EXPECT_EQ(store->GetInt("CampMode", -1), 1);
    EXPECT_EQ(store->GetInt("Mode", -1), 1);
}

TEST_F(ProgramTest, AnUnusableDataFolderIsAClearError) {
    std::filesystem::create_directories(dir);
    // A plain file stands where a parent folder is needed. Creating a folder below it fails for
    // root too, which a folder without write permission would not guarantee.
    std::string file = dir + "/plain-file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    ProcessRun run = RunGame("--headless --frames 1 --data-dir " + file + "/sub");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot create folder"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, TheDeviceProfileChoosesTheQualityTier) {
    const std::pair<const char*, const char*> cases[] = {
        {"--device tier0", "quality tier 0"},
        {"--device tier1", "quality tier 1"},
        {"--device tier2", "quality tier 2"},
        {"", "quality tier 2"},  // no profile named: the high-tier one
    };
    for (const auto& [flag, expected] : cases) {
        ProcessRun run = RunGame(std::string("--headless --seconds 1 ") + flag + " --data-dir " + dir);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(expected), std::string::npos) << flag << "\n" << run.output;
        EXPECT_EQ(run.output.find("SDL2"), std::string::npos) << "headless runs stay silent";
    }
    // The second name is a path that ends in tier2, a profile accepted above, so it shows that a
    // profile is not accepted by way of a path.
    for (const char* bad : {"--device nosuch", "--device ../devices/tier2"}) {
        ProcessRun run = RunGame(std::string("--headless --frames 1 ") + bad + " --data-dir " + dir);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("device profile"), std::string::npos) << run.output;
    }
}

// The default level shows a player or maintainer what happened; the services' own debug logs (every
// remote value, every analytics event, the ad kit) wait for --log-level debug.
TEST_F(ProgramTest, TheDefaultLogLevelKeepsARunShort) {
    // Six seconds carries the run beyond the start-up scenes, where the services would have had
    // their chance to log.
    ProcessRun quiet = RunGame("--headless --seconds 6 --data-dir " + dir);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    // Counts newlines, so the limit below allows at most 19 finished lines.
    const auto lines = std::count(quiet.output.begin(), quiet.output.end(), '\n');
    EXPECT_LT(lines, 20) << quiet.output;
    for (const char* noise : {"Remote All Data", "Added New Data", "Parameters cannot be shown", "[Ads Log]"})
        EXPECT_EQ(quiet.output.find(noise), std::string::npos) << noise;
    // Guards against an empty output, which would pass each of the checks above.
    EXPECT_NE(quiet.output.find("scene Preloader loaded"), std::string::npos) << quiet.output;

    // Shows that two of the texts searched for above really are printed at debug level, so their
    // absence from the quiet run means something.
    ProcessRun verbose = RunGame("--headless --seconds 6 --log-level debug --data-dir " + dir);
    EXPECT_NE(verbose.output.find("Remote All Data"), std::string::npos);
    EXPECT_NE(verbose.output.find("[Ads Log]"), std::string::npos);
}

// SQLite treats a file whose header asks for a newer writer as read-only, whoever runs the program (root
// included): the game can read the saved game but not write it.
TEST_F(ProgramTest, ASaveThatCannotBeWrittenAtQuitIsReportedLostAndFailsTheRun) {
    // This run creates the database that is altered next; a stream opened for both reading and
    // writing does not create a missing file.
    ASSERT_EQ(RunGame("--headless --device offline --frames 2 --data-dir " + dir).exitCode, 0);
    {
        // Opening with in and out together keeps the contents, where out alone would empty the
        // file. The inner block closes the stream, so the changed byte is on disk before the next
        // run starts.
        std::fstream file(dir + "/prefs.db", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(18);  // the file format's write version
        file.put(3);
    }
    ProcessRun run = RunGame("--headless --device offline --seconds 2 --data-dir " + dir);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the changes made since its last save are lost"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("corrupt"), std::string::npos) << "a read-only file is not moved aside";
}

TEST_F(ProgramTest, VersionAndHelpExitZero) {
    ProcessRun version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("offline-shooter "), std::string::npos);
    EXPECT_EQ(RunGame("--help").exitCode, 0);
}

TEST_F(ProgramTest, OffscreenScreenshotIsAPngOfTheWindowSize) {
    ProgramRun run{};
    // A machine without OpenGL skips the test instead of failing it.
    if (!RunOffscreen("--window 640x360 --frames 3 --screenshot " + dir + "/shot.png", run))
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot " + dir + "/shot.png (640x360)"), std::string::npos) << run.output;
    Picture picture;
    std::string error;
    // Decodes the file itself, so the size is checked in the picture and not just in the message
    // the program printed.
    ASSERT_TRUE(Picture::ReadPng(dir + "/shot.png", picture, error)) << error;
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 360);
}

TEST_F(ProgramTest, AScreenshotWithoutAnyVideoIsAnErrorAfterAHeadlessRun) {
    // SDL has no driver of this name, so video cannot start. The --headless flag is left out on
    // purpose: falling back to it is what the test looks for.
    ProgramRun run = RunProgram("--frames 2 --screenshot " + dir + "/shot.png --data-dir " + dir,
                                "SDL_VIDEODRIVER=nonexistent");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("running headless"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screenshot not written"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
}

TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenGivesOneReason) {
    ProgramRun run{};
    if (!RunOffscreen("--frames 2 --screenshot " + dir + "/no/such/folder/shot.png", run))
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The second search starts one character past the first match, so it finds npos only when the
    // message appears once. The path is searched for from the same match, so it must come at or
    // after the reason.
    const std::size_t first = run.output.find("screenshot not written");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("screenshot not written", first + 1), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("no/such/folder/shot.png", first), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ended before its frame"), std::string::npos) << run.output;
}

}  // namespace
