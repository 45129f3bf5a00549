/*
 * Checks that two copies of the game cannot share a data folder. One copy runs in the background
 * while a second is started on the same folder and refused; the first is then stopped, its files
 * are inspected, and a third run shows that the folder can be used again. The background copy is
 * started with posix_spawn because the test must go on while it runs, and its output file is the
 * means of telling how far it has got.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "tests/support/ProcessRun.h"

// POSIX leaves this declaration to the program that uses it.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The built program running in the background as CI runs it (no display, no input), its output going
// to a file; ended with SIGTERM, as a player's system would end it.
class BackgroundGame {
public:
    // In the body, output means the parameter, not the member of the same name.
    BackgroundGame(const std::vector<std::string>& args, const std::string& output) : output(output) {
        std::vector<std::string> argv{ProgramPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        // Holds pointers into the strings of argv, so it is filled only once argv is complete:
        // adding to argv later could move them.
        std::vector<char*> argp;
        for (std::string& arg : argv)
            argp.push_back(arg.data());
        argp.push_back(nullptr);
        // Copies the pointers of this process's environment except the two display variables, and
        // ends with the null that posix_spawn needs.
        std::vector<char*> envp;
        for (char** entry = environ; *entry; ++entry) {
            std::string_view text(*entry);
            if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY="))
                envp.push_back(*entry);
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the child in this order. Standard output must be opened on the file
        // before it is duplicated to standard error, or the errors would go elsewhere.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // A failed spawn may leave pid unspecified, so it is set back to -1 for Started and the
        // destructor to test.
        if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Ends the game when a failed ASSERT leaves the test early; after an explicit Stop, pid is -1
    // and nothing is done.
    ~BackgroundGame() {
        if (pid > 0) Stop();
    }

    // Reads the file from its start at each call, while the game may still be writing to it.
    std::string Output() const {
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Waits (in real time: the game is another process) until its output holds `text`.
    bool WaitFor(const std::string& text) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Sends SIGTERM and returns the exit code (-1 when it did not exit normally).
    int Stop() {
        // Call only while Started is true: kill with a pid of -1 would signal every process this
        // user may signal. waitpid has no time limit and also reaps the child, after which the pid
        // must not be used again.
        int status = 0;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool Started() const { return pid > 0; }

private:
    pid_t pid = -1;
    std::string output;
};

class SecondCopyTest : public ::testing::Test {
protected:
    std::string dir =
        (fs::temp_directory_path() / ("offline-shooter-copies-" + std::to_string(::getpid()))).string();
    // The output file goes in dir, beside the data folder, so the search through data below sees
    // only what the game wrote.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir + "/data");
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(SecondCopyTest, ASecondCopyOnTheSameDataFolderIsRefusedAndTheFirstKeepsItsSaves) {
    const std::string data = dir + "/data";
    BackgroundGame first({"--headless", "--device", "offline", "--data-dir", data}, dir + "/first.out");
    ASSERT_TRUE(first.Started());
    // The second copy may start only after this, or it could be the one to get the folder first.
    ASSERT_TRUE(first.WaitFor("scene MainMenu loaded")) << first.Output();

    ProcessRun second = RunGame("--headless --device offline --seconds 10 --data-dir " + data);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("another copy of the game"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("is using the data folder " + data), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("scene PreSplash loaded"), std::string::npos) << "the second copy never ran";

    // Exit code 0 means that SIGTERM led to an orderly exit; a process killed by the signal would
    // give -1.
    EXPECT_EQ(first.Stop(), 0) << first.Output();
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
        EXPECT_NE(entry.path().filename(), "offline-shooter.log.1") << "the first copy's log was rotated";
    }
    // Opened only after the first copy has ended, and released again before the third run needs
    // the file.
    auto store = PrefsStore::Open(data + "/prefs.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("SessionCount"), 1) << "only the first copy counted its launch";
    EXPECT_TRUE(store->HasKey("save"));

    // With the first copy gone, the folder is free again (the lock file left behind does not block).
    store.reset();
    ProcessRun third = RunGame("--headless --device offline --until-scene MainMenu --data-dir " + data);
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

}  // namespace
