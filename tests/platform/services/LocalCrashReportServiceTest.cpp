/*
 * Checks that script exceptions, logged messages and handled exceptions each become one line in a
 * crash log file. A script in a small test scene throws from Update on demand, the world runs a
 * frame, and the file is then read back and searched by text. Uncaught script exceptions count
 * only after reporting has been switched on, so the test throws once before and once after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/LocalCrashReportService.h"
#include "tests/support/TestWorld.h"

namespace {

class Thrower : public Behaviour {
public:
    bool armed = false;
    void Update() override {
        if (armed) {
            // Disarmed before the throw, so each arming gives one exception although Update runs
            // again in later frames.
            armed = false;
            throw std::runtime_error("gun jammed");
        }
    }
};

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string LineWith(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return line;
    return {};
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return !LineWith(lines, text).empty();
}

TEST(LocalCrashReportServiceTest, ScriptExceptionsAreReportedOnlyOnceSwitchedOn) {
    TestWorld world;
    Thrower* thrower = nullptr;
    // The lambda builds the scene when it is loaded, so thrower stays null until Boot has run.
    SceneManager::RegisterScene("Crashes",
                                [&] { thrower = &GameObject::Create("Gun").AddComponent<Thrower>(); });
    world.Boot("Crashes");
    const std::string path = world.TempDir() + "/crash.log";
    LocalCrashReportService service(path);

    thrower->armed = true;
    world.RunFrames(1);
    service.SetReportUncaughtExceptionsAsFatal(true);
    thrower->armed = true;
    world.RunFrames(1);
    service.Log("ad failed to load");
    service.LogException("parse error in ad ids");
    // The join makes sure the worker's line has been logged before the file is read.
    std::thread([&] { service.Log("from a worker"); }).join();
    Debug::Write(LogLevel::Error, "SomeService", "a service's own error line");

    std::vector<std::string> lines = ReadLines(path);
    // The second exception, the two direct calls and the worker's message. The exception thrown
    // before the switch and the error line written through Debug add nothing.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(LineWith(lines, "Thrower.Update on 'Gun': gun jammed").find(" fatal: "), std::string::npos);
    EXPECT_TRUE(Has(lines, "log: ad failed to load"));
    EXPECT_TRUE(Has(lines, "exception: parse error in ad ids"));
    EXPECT_TRUE(Has(lines, "log: from a worker"));
    // A date written as YYYY-MM-DD fills indexes 0 to 9, which puts the T before the time at index
    // 10.
    EXPECT_EQ(lines[0].find('T'), 10u) << "stamped with the date and time: " << lines[0];
}

}  // namespace
