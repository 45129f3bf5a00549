// How a level suits the phone: drawing quality, resolution and refresh rate by memory and screen, and
// the frame-rate cap.
#include <gtest/gtest.h>

#include "campaign/screens/CutSceneAssaultHandler.h"
#include "platform/app/Application.h"
#include "platform/device/Device.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "tests/campaign/LevelFixture.h"

namespace {

// Checks how a level and its intro adapt to a simulated phone. The tests set the memory and
// display first, then wake the component under test, and read the result from the static state of
// Screen, QualitySettings and Application. The level picks a quality and a refresh rate but keeps
// the resolution, while the intro handler also scales the resolution down. A last test covers
// which layouts show the helicopter.
struct MemoryCase {
    int memory;
    int quality;
    int refreshRate;
};

class LevelQualityTest : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(LevelQualityTest, FollowsTheDevicesMemoryAndCapsTheFrameRateAtThirty) {
    const MemoryCase& c = GetParam();
    // The phone is described in the set-up callback because the manager wakes inside the fixture's
    // constructor. Values set afterwards would come too late for anything it reads on waking.
    LevelFixture level(LevelSelectionNew::ASSAULT, 1, LevelFixture::PlainRecord(), [&](TestWorld&) {
        Device::systemMemorySize = c.memory;
        Screen::SetDisplay({1920, 1080, 144}, 400.0f);
    });
    level.world.RunFrames(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_EQ(Screen::refreshRate, c.refreshRate);
    EXPECT_EQ(Screen::width, 1920) << "the level keeps the size it was given";
    EXPECT_TRUE(Screen::fullScreen);
    EXPECT_EQ(Application::targetFrameRate, 30);
}

// The pairs sit on both sides of each limit: 3501 still gets quality 2 and 3500 drops to 1, then
// 2001 keeps 1 and 2000 drops to 0.
INSTANTIATE_TEST_SUITE_P(Memory, LevelQualityTest,
                         ::testing::Values(MemoryCase{6000, 2, 144}, MemoryCase{3501, 2, 144},
                                           MemoryCase{3500, 1, 60}, MemoryCase{2001, 1, 60},
                                           MemoryCase{2000, 0, 60}));

struct ResolutionCase {
    const char* name;
    int memory;
    float dpi;
    int width;
    int height;
    int refreshRate;
};

class IntroResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(IntroResolutionTest, SmallPhonesDrawFewerPixels) {
    const ResolutionCase& c = GetParam();
    TestWorld world;
    Device::systemMemorySize = c.memory;
    Screen::SetDisplay({1920, 1080, 144}, c.dpi);
    // No frame runs before the checks, so the handler must set the resolution and its instance
    // while it is being added.
    GameObject::Create("Cut Scene Handler").AddComponent<CutSceneAssaultHandler>();
    EXPECT_EQ(Screen::width, c.width);
    EXPECT_EQ(Screen::height, c.height);
    EXPECT_EQ(Screen::refreshRate, c.refreshRate);
    EXPECT_EQ(CutSceneAssaultHandler::instance.get(),
              GameObject::Find("Cut Scene Handler")->GetComponent<CutSceneAssaultHandler>());
}

// 1728 by 972 is 90% of the screen, and 1536 by 864 is 80%. With 2000 of memory the density
// decides: 1920 pixels span 9.6 inches at 200 dpi but 4.8 at 400.
INSTANTIATE_TEST_SUITE_P(
    Phones, IntroResolutionTest,
    ::testing::Values(ResolutionCase{"LargeMemoryKeepsTheScreen", 4000, 400.0f, 1920, 1080, 144},
                      ResolutionCase{"MidMemory", 3000, 400.0f, 1728, 972, 60},
                      ResolutionCase{"SmallMemoryLargeScreen", 2000, 200.0f, 1728, 972, 60},
                      ResolutionCase{"SmallMemorySmallScreen", 2000, 400.0f, 1536, 864, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDeviceTest, TheHelicopterFliesOnlyOverItsAssaultLayouts) {
    for (const auto& [mode, levelNumber, flies] :
         {std::tuple{LevelSelectionNew::ASSAULT, 10, true}, std::tuple{LevelSelectionNew::ASSAULT, 30, true},
          std::tuple{LevelSelectionNew::ASSAULT, 11, false},
          std::tuple{LevelSelectionNew::SNIPER, 10, false}}) {
        LevelFixture level(mode, levelNumber);
        auto& helicopter = LevelFixture::Panel("Helicopter");
        // Panel creates the helicopter hidden, so a true result means the first frame switched it
        // on. It has to be assigned before that frame.
        level.manager->_heliObject = &helicopter;
        level.world.RunFrames(1);
        EXPECT_EQ(helicopter.activeSelf(), flies) << levelNumber;
    }
}

}  // namespace
