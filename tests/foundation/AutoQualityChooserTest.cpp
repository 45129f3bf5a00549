/*
 * Checks the path from a device's figures to its graphics settings. DeviceScore turns memory,
 * shader level and clock speed into a score from 0 to 2, TierOf cuts it into tiers 0 to 2, and
 * ChooseTier keeps the answer in the static finalResult. A chooser component reads that tier when
 * it is enabled and sets culling distances, quality level and resolution, and on the lower tiers
 * destroys scene objects. Much of this state is static, so the tier, the game mode and the stored
 * sizes must be in place before a chooser is enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/AutoQualityChooser.h"
#include "foundation/CameraCulling.h"
#include "foundation/DeviceScore.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/GarbageCollector.h"
#include "platform/device/QualitySettings.h"
#include "platform/device/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class AutoQualityChooserTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override { Screen::SetDisplay({2400, 1080, 60}, 400.0f); }

    // A scene object with the chooser, enabled at once (as a scene's start would).
    AutoQualityChooser& Chooser(int tier) {
        // Must come before AddComponent: the component applies the tier as soon as it is enabled.
        AutoQualityChooser::finalResult = tier;
        return GameObject::Create("Quality").AddComponent<AutoQualityChooser>();
    }
};

TEST_F(AutoQualityChooserTest, ScoreBoundariesGiveTheirTiers) {
    struct Case {
        float score;
        int tier;
    };
    // Tier 2 begins at 1.85 and tier 1 includes 1.0, while 0.95 is still tier 0. The rows do not
    // say where between 0.95 and 1.0 the lower cut lies.
    const Case cases[] = {{1.85f, 2}, {0.88f, 0}, {0.95f, 0}, {1.0f, 1}, {1.84f, 1},
                          {2.0f, 2},  {0.0f, 0},  {0.89f, 0}, {1.5f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(AutoQualityChooser::TierOf(c.score), c.tier) << c.score;
}

TEST_F(AutoQualityChooserTest, ScoreIsTwiceTheWeightedSumCappedAtTwoAndNeverNegative) {
    DeviceScore score;  // built-in maxima 6144 MB, 50, 2800 MHz, 2048 MB
    EXPECT_NEAR(score.Score(3072, 25, 1400, 1024), 1.0f, 1e-6f) << "half of every maximum";
    // With half of each maximum the parts are 0.075 for RAM, 0.25 for the shader level and 0.0875
    // for the processor. Video memory has to add another 0.0875 to reach 0.5, which doubled is
    // 1.0.
    EXPECT_NEAR(score.ramResult, 0.075f, 1e-6f);
    EXPECT_NEAR(score.shaderResult, 0.25f, 1e-6f);
    EXPECT_NEAR(score.processorResult, 0.0875f, 1e-6f);
    EXPECT_FLOAT_EQ(score.vRamResult, score.Score(3072, 25, 1400, 1024)) << "the last result holds the score";
    // Figures above their maxima stop at 2.
    EXPECT_FLOAT_EQ(score.Score(60000, 90, 9000, 16000), 2.0f);
    // A negative memory figure would pull the sum below zero; the score stops at 0 instead.
    EXPECT_FLOAT_EQ(score.Score(-60000, 0, 0, 0), 0.0f);
}

TEST_F(AutoQualityChooserTest, EachDeviceProfileLandsInItsTier) {
    struct Case {
        const char* profile;
        int tier;
    };
    for (const Case& c :
         {Case{"tier0", 0}, Case{"tier1", 1}, Case{"tier2", 2}, Case{"lowmem", 1}, Case{"offline", 2}}) {
        DeviceProfile profile;
        std::string error;
        ASSERT_TRUE(DeviceProfile::Load(c.profile, profile, error)) << error;
        // The profile has to be applied first, because ChooseTier takes no arguments and reads the
        // current device.
        profile.Apply();
        EXPECT_EQ(AutoQualityChooser::ChooseTier(), c.tier) << c.profile;
        EXPECT_EQ(AutoQualityChooser::finalResult, c.tier);
        EXPECT_TRUE(world.Logged(LogLevel::Info, "quality tier " + std::to_string(c.tier)));
    }
    DeviceProfile lowmem;
    std::string error;
    // This profile lands in tier 1, so low memory is a separate matter from the lowest tier.
    ASSERT_TRUE(DeviceProfile::Load("lowmem", lowmem, error));
    EXPECT_LE(*lowmem.memoryMB, 2048) << "the low-memory branch of the game is reachable";
}

TEST_F(AutoQualityChooserTest, AuthoredMaximaAreUsableAndZeroIsRefused) {
    DeviceScore authored = DeviceScore::Authored();
    // A maximum is what a device's figure is measured against, as a share of it, so zero cannot be
    // used.
    for (float maximum :
         {authored.maxRam, authored.maxShaderLevel, authored.maxProcessorClock, authored.maxVram})
        EXPECT_GT(maximum, 0.0f);
    EXPECT_FALSE(world.Logged(LogLevel::Warning, "device-score")) << "the shipped settings read cleanly";
    DeviceScore score;
    std::string error;
    EXPECT_FALSE(DeviceScore::Parse(R"({"maxVram": 0})", score, error));
    // The error names the entry at fault, so the settings file can be put right.
    EXPECT_NE(error.find("maxVram"), std::string::npos);
    EXPECT_FALSE(DeviceScore::Parse(R"({"ramPriorityValue": "high"})", score, error));
}

TEST_F(AutoQualityChooserTest, EachTierSetsItsCullingQualityAndResolution) {
    PlayerPrefs::SetInt("Width", 1080);
    PlayerPrefs::SetInt("Height", 720);
    struct Case {
        int tier;
        int defaultCam, nearCam, farCam, skinCam, skinFar;
        int width, height;
    };
    // The stored 1080 x 720 is used whole on tier 2, at 0.75 on tier 1 (810 x 540) and at 0.7 on
    // tier 0 (756 x 504). Each pass scales the stored size, not the result of the pass before.
    const Case cases[] = {
        {2, 150, 50, 300, 40, 130, 1080, 720},
        {1, 100, 30, 200, 20, 70, 810, 540},
        {0, 100, 30, 100, 15, 30, 756, 504},
    };
    for (const Case& c : cases) {
        Chooser(c.tier);
        EXPECT_EQ(CameraCulling::defaultCam, c.defaultCam) << "tier " << c.tier;
        EXPECT_EQ(CameraCulling::nearCam, c.nearCam);
        EXPECT_EQ(CameraCulling::farCam, c.farCam);
        EXPECT_EQ(CameraCulling::skinCam, c.skinCam);
        EXPECT_EQ(CameraCulling::skinFar, c.skinFar);
        EXPECT_EQ(CameraCulling::skyDome, 3600);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.tier);
        EXPECT_EQ(Screen::width, c.width) << "tier " << c.tier;
        EXPECT_EQ(Screen::height, c.height);
        EXPECT_TRUE(Screen::fullScreen);
        EXPECT_EQ(Screen::refreshRate, 60);
    }
}

TEST_F(AutoQualityChooserTest, SniperLevelsSeeFartherAndRepeatedChoosersDoNotCompound) {
    // Set before the chooser exists, as the mode is read when it is enabled.
    LevelSelectionNew::modeSelection = LevelSelectionNew::SNIPER;
    AutoQualityChooser& chooser = Chooser(2);
    // Switching off and on applies the tier a second time. Sniper mode doubles tier 2's 150 to
    // 300; doubling the result again would give 600. The skin distances grow fivefold, from 40 to
    // 200 and from 130 to 650, while farCam stays at 300.
    chooser.gameObject().SetActive(false);
    chooser.gameObject().SetActive(true);
    EXPECT_EQ(CameraCulling::defaultCam, 300);
    EXPECT_EQ(CameraCulling::nearCam, 100);
    EXPECT_EQ(CameraCulling::skinCam, 200);
    EXPECT_EQ(CameraCulling::skinFar, 650);
    EXPECT_EQ(CameraCulling::farCam, 300);
    EXPECT_EQ(CameraCulling::skyDome, 3600);
}

TEST_F(AutoQualityChooserTest, AStoreNotYetSeededKeepsTheCurrentResolution) {
    Screen::SetResolution(1600, 720, true);
    // One unusable side is enough to reject the pair: 1080 x 0 does not change the width either.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{1080, 0}, std::pair{-5, 720}}) {
        PlayerPrefs::SetInt("Width", w);
        PlayerPrefs::SetInt("Height", h);
        Chooser(2);
        EXPECT_EQ(Screen::width, 1600) << w << " x " << h;
        EXPECT_EQ(Screen::height, 720);
    }
    PlayerPrefs::DeleteKey("Width");
    PlayerPrefs::DeleteKey("Height");
    // Without stored sizes the tier still scales, now from the current 1600 x 720.
    Chooser(1);
    EXPECT_EQ(Screen::width, 1200) << "three quarters of the current size";
    EXPECT_EQ(Screen::height, 540);
}

TEST_F(AutoQualityChooserTest, StoredSizesLargerThanTheScreenAreClamped) {
    PlayerPrefs::SetInt("Width", 3200);
    PlayerPrefs::SetInt("Height", 1440);
    Chooser(2);
    EXPECT_EQ(Screen::width, 2400);
    EXPECT_EQ(Screen::height, 1080);
    // The clamp comes before the scaling: 0.7 of 2400 x 1080 is 1680 x 756. Scaled first, 3200 x
    // 1440 would give 2240 x 1008, which already fits the screen and would stay too large.
    Chooser(0);
    EXPECT_EQ(Screen::width, 1680);
    EXPECT_EQ(Screen::height, 756);
}

TEST_F(AutoQualityChooserTest, LowerTiersDestroyTheirListsAndReleaseMemoryTwoSecondsLater) {
    struct Case {
        int tier;
        bool trees, bushes, lattice, glass, sfx;
    };
    const Case cases[] = {
        {2, false, false, false, false, false},
        {1, true, false, false, true, true},
        {0, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        GarbageCollector::Reset();
        AutoQualityChooser::finalResult = c.tier;
        GameObject& object = GameObject::Create("Quality");
        // Inactive while the lists are filled, because the chooser goes through them when it is
        // enabled.
        object.SetActive(false);
        auto& chooser = object.AddComponent<AutoQualityChooser>();
        // These references become empty once their object is destroyed, which is what the checks
        // below read.
        Ref<GameObject> tree = GameObject::Create("Tree"), bush = GameObject::Create("Bush"),
                        fence = GameObject::Create("Fence"), pane = GameObject::Create("Pane"),
                        smoke = GameObject::Create("Smoke");
        chooser.trees = {tree};
        chooser.bushes = {bush};
        chooser.lattice = {fence};
        chooser.glass = {pane};
        chooser.sfx = {smoke, nullptr};  // a list entry already gone is passed over
        object.SetActive(true);
        Time::timeScale = 0.0f;  // the release waits in real time, so a paused game still gets it
        // One frame lets the destruction take effect.
        world.RunFrames(1);
        EXPECT_EQ(!tree, c.trees) << "tier " << c.tier;
        EXPECT_EQ(!bush, c.bushes) << "tier " << c.tier;
        EXPECT_EQ(!fence, c.lattice) << "tier " << c.tier;
        EXPECT_EQ(!pane, c.glass) << "tier " << c.tier;
        EXPECT_EQ(!smoke, c.sfx) << "tier " << c.tier;
        // The checks stand just before and just after the two seconds. Tier 2 destroys nothing and
        // so has no memory to release.
        world.RunFor(1.9);
        EXPECT_EQ(GarbageCollector::CollectionCount(), 0);
        world.RunFor(0.2);
        EXPECT_EQ(GarbageCollector::CollectionCount(), c.tier == 2 ? 0 : 1) << "tier " << c.tier;
        // Time runs again and the chooser is gone before the next tier takes its turn.
        Time::timeScale = 1.0f;
        Object::Destroy(object);
        world.RunFrames(1);
    }
}

TEST_F(AutoQualityChooserTest, TuningFieldsTakeWholeNumbersOnly) {
    AutoQualityChooser& chooser = Chooser(2);
    chooser.DefaultCamValue("220");
    chooser.NearCamValue("45");
    chooser.FarCamValue("12.5");
    chooser.FarCamValue("");
    EXPECT_EQ(CameraCulling::defaultCam, 220);
    EXPECT_EQ(CameraCulling::nearCam, 45);
    // 300 is the value tier 2 gave; "12.5" is refused whole and not cut to 12.
    EXPECT_EQ(CameraCulling::farCam, 300) << "a field that is not a whole number changes nothing";
}

}  // namespace
