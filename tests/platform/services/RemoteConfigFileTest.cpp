#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "tests/support/TestWorld.h"

namespace {

// Remote-configuration files a player's data folder or a flag may hold that must not crash, hang or
// stall the launch: each is refused with a warning and the defaults stand.
class RemoteConfigFileTest : public ::testing::Test {
protected:
    TestWorld world;
    std::string file = world.TempDir() + "/remote-config.json";

    void SetUp() override { MainThreadExecutor::AttachToRunningEngine(); }

    // The value DamageControl has after a fetch and activation of `path`.
    ConfigValue FetchedFrom(const std::string& path) {
        LocalRemoteConfigService service{path, 0.0};
        service.SetDefaults({{"DamageControl", "1.0"}});
        ServiceTask<Unit> fetch = service.Fetch(0.0);
        EXPECT_TRUE(world.RunUntil([&] { return fetch.IsCompleted(); }, 1.0)) << path;
        service.Activate();
        return service.GetValue("DamageControl");
    }
};

std::string Nested(int depth) {
    return R"({"DamageControl": 0.5, "Deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(RemoteConfigFileTest, HostileFilesAreRefusedAndTheDefaultsStand) {
    ASSERT_EQ(mkfifo((world.TempDir() + "/fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string content;  // written to `path` unless empty
        const char* reason;
    };
    const Case cases[] = {
        {file, Nested(100000), "nests deeper than"},
        {file, Nested(BoundedJson::kMaxDepth), "nests deeper than"},
        {file, R"({"DamageControl": 0.5, "Pad": ")" + std::string(BoundedFile::kDefaultLimit, ' ') + "\"}",
         "larger than 1 MiB"},
        {world.TempDir() + "/fifo", "", "not a regular file"},
        {"/dev/zero", "", "not a regular file"},
        {world.TempDir(), "", "not a regular file"},
    };
    for (const Case& c : cases) {
        if (!c.content.empty()) std::ofstream(c.path, std::ios::binary) << c.content;
        world.ClearLog();
        ConfigValue value = FetchedFrom(c.path);
        EXPECT_EQ(value.source, ValueSource::Default) << c.reason;
        EXPECT_EQ(value.text, "1.0") << c.reason;
        EXPECT_TRUE(world.Logged(LogLevel::Warning, c.reason)) << c.reason;
        EXPECT_TRUE(world.Logged(LogLevel::Warning, "the defaults stand")) << c.reason;
    }
}

TEST_F(RemoteConfigFileTest, NestingUpToTheBoundIsKept) {
    // The top level is the first level, so the value may hold one level fewer.
    std::ofstream(file) << Nested(BoundedJson::kMaxDepth - 1);
    world.ClearLog();
    ConfigValue value = FetchedFrom(file);
    EXPECT_EQ(value.source, ValueSource::Remote);
    EXPECT_EQ(value.text, "0.5");
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "defaults stand"));
}

}  // namespace
