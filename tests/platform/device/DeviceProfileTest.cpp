/*
 * Checks that a device described in JSON can replace the host machine's hardware facts. Parse, or
 * Load by profile name, fills a DeviceProfile, and Apply then puts its values into the statics of
 * Device, Screen and Application. Those statics outlive the profile object, so a reset has to
 * bring the defaults back. Bad JSON, bad names and the shipped profiles are covered as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Application.h"
#include "platform/core/StaticReset.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

class DeviceProfileTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(DeviceProfileTest, AppliedProfileOverridesTheHostFacts) {
    DeviceProfile profile;
    std::string error;
    ASSERT_TRUE(DeviceProfile::Parse(R"({
        "model": "Test phone", "memoryMB": 1536, "graphicsMemoryMB": 256, "graphicsShaderLevel": 30,
        "processorMHz": 1200, "processorCount": 4, "freeMemoryMB": 300, "freeStorageMB": 900,
        "screen": {"width": 1280, "height": 720, "dpi": 320, "refreshRate": 90}, "internet": "none"})",
                                     profile, error))
        << error;
    profile.Apply();
    EXPECT_EQ(Device::deviceModel, "Test phone");
    EXPECT_EQ(Device::systemMemorySize, 1536);
    EXPECT_EQ(Device::graphicsMemorySize, 256);
    EXPECT_EQ(Device::graphicsShaderLevel, 30);
    EXPECT_EQ(Device::processorFrequency, 1200);
    EXPECT_EQ(Device::processorCount, 4);
    EXPECT_EQ(Device::freeMemory, 300);
    EXPECT_EQ(Device::freeStorage, 900);
    EXPECT_EQ(Screen::currentResolution.width, 1280);
    EXPECT_EQ(Screen::currentResolution.refreshRate, 90);
    EXPECT_EQ(Screen::width, 1280) << "the game first renders at the display's size";
    EXPECT_FLOAT_EQ(Screen::dpi, 320.0f);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::NotReachable);

    // The profile object is still in scope here, yet the facts go back: Apply leaves no lasting
    // link between it and the statics.
    StaticReset::ResetAll();
    EXPECT_NE(Device::deviceModel, "Test phone") << "tests start from the host's facts again";
    EXPECT_EQ(Screen::currentResolution.width, 1920);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceProfileTest, FieldsLeftOutKeepTheHostValues) {
    // Read before Apply, because these numbers differ from machine to machine; read afterwards,
    // they would only be compared with themselves.
    const int hostCores = Device::processorCount;
    const int hostFrequency = Device::processorFrequency;
    DeviceProfile profile;
    std::string error;
    ASSERT_TRUE(DeviceProfile::Parse(R"({"memoryMB": 2048})", profile, error)) << error;
    profile.Apply();
    EXPECT_EQ(Device::systemMemorySize, 2048);
    EXPECT_EQ(Device::processorCount, hostCores);
    EXPECT_EQ(Device::processorFrequency, hostFrequency);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(DeviceProfileTest, MalformedProfilesAreRefusedWithAReason) {
    // One kind of mistake per entry: broken syntax, a root that is not an object, a wrong type, a
    // negative amount, an unknown word, a zero width, a missing height, a screen that is not an
    // object, and a number as text.
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"memoryMB": "lots"})",
        R"({"memoryMB": -5})",
        R"({"internet": "satellite"})",
        R"({"screen": {"width": 0, "height": 720}})",
        R"({"screen": {"width": 1280}})",
        R"({"screen": 5})",
        R"({"model": 7})",
    };
    for (const char* text : cases) {
        DeviceProfile profile;
        std::string error;
        EXPECT_FALSE(DeviceProfile::Parse(text, profile, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(DeviceProfileTest, ProfileNamesNeverLeaveTheProfileFolder) {
    // Separators, dots, spaces and the empty name are refused, so a name like "../tier2" cannot
    // turn into a path. Load has to refuse them by itself, as callers may not ask IsValidName
    // first.
    for (const char* bad : {"", "../tier2", "a/b", "tier2.json", "..", "tier 2"}) {
        EXPECT_FALSE(DeviceProfile::IsValidName(bad)) << bad;
        DeviceProfile profile;
        std::string error;
        EXPECT_FALSE(DeviceProfile::Load(bad, profile, error)) << bad;
    }
    EXPECT_TRUE(DeviceProfile::IsValidName("low-mem_2"));
    // A well-formed name, with hyphens like the valid one above, still does not exist without a
    // profile behind it.
    EXPECT_FALSE(DeviceProfile::Exists("no-such-device"));
}

TEST_F(DeviceProfileTest, EveryShippedProfileLoads) {
    for (const char* name : {"tier0", "tier1", "tier2", "lowmem", "offline"}) {
        DeviceProfile profile;
        std::string error;
        ASSERT_TRUE(DeviceProfile::Load(name, profile, error)) << error;
        EXPECT_EQ(profile.name, name);
        // The processor count is not among these fields, so a shipped profile that leaves it out
        // still passes and keeps the host's count.
        EXPECT_TRUE(profile.memoryMB && profile.graphicsMemoryMB && profile.graphicsShaderLevel &&
                    profile.processorMHz && profile.screen && profile.internet)
            << name << " names every fact the quality tier and the screen need";
    }
    EXPECT_TRUE(DeviceProfile::Exists(DeviceProfile::kDefaultName));
}

}  // namespace
