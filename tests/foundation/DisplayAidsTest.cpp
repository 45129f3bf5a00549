/*
 * Runs small display and device components in a TestWorld and checks what they change outside
 * themselves. Each test builds an object, adds the component and advances the world by a time span
 * or by a number of frames of a chosen length, so the expected values follow from those steps.
 * Some inputs and results are static members, such as the CameraCulling distances, Time::timeScale
 * and Screen::sleepTimeout, and do not belong to one component.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/CameraCulling.h"
#include "foundation/DeviceSleep.h"
#include "foundation/FPSCounter.h"
#include "foundation/FPSDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/device/LayerCullDistances.h"
#include "platform/device/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

class DisplayAidsTest : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(DisplayAidsTest, CameraCullingFillsItsCameraTable0Point32SecondsAfterItIsEnabled) {
    // The six distances all differ, so a value written to the wrong layer shows up in the loop
    // below.
    CameraCulling::defaultCam = 150;
    CameraCulling::nearCam = 50;
    CameraCulling::farCam = 300;
    CameraCulling::skyDome = 3600;
    CameraCulling::skinCam = 40;
    CameraCulling::skinFar = 130;
    GameObject& camera = GameObject::Create("Main Camera");
    auto& table = camera.AddComponent<LayerCullDistances>();
    // A filler that is neither zero nor one of the distances, so the zeros expected in the other
    // layers must have been written by the component.
    table.layerCullDistances.fill(7.0f);
    camera.AddComponent<CameraCulling>();
    world.RunFor(0.3);
    EXPECT_FALSE(table.layerCullSpherical) << "not yet";
    world.RunFor(0.05);
    EXPECT_TRUE(table.layerCullSpherical);
    for (int layer = 0; layer < LayerCullDistances::kLayers; ++layer) {
        float expected = 0.0f;
        switch (layer) {
            case 0:
                expected = 150;
                break;
            case 23:
                expected = 50;
                break;
            case 24:
                expected = 300;
                break;
            case 26:
                expected = 3600;
                break;
            case 27:
                expected = 40;
                break;
            case 28:
                expected = 130;
                break;
            default:
                break;
        }
        EXPECT_FLOAT_EQ(table.layerCullDistances[std::size_t(layer)], expected) << "layer " << layer;
    }
}

TEST_F(DisplayAidsTest, DisablingCameraCullingCancelsItsPendingTable) {
    GameObject& camera = GameObject::Create("Main Camera");
    auto& culling = camera.AddComponent<CameraCulling>();
    world.RunFor(0.2);
    culling.SetEnabled(false);
    world.RunFor(1.0);
    // No table was added beforehand, and none may have appeared 1.2 seconds after the start, well
    // past the 0.32 second delay.
    EXPECT_EQ(camera.GetComponent<LayerCullDistances>(), nullptr);
}

TEST_F(DisplayAidsTest, DeviceSleepKeepsTheScreenOn) {
    GameObject::Create("Sleep").AddComponent<DeviceSleep>();
    world.RunFrames(1);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
}

TEST_F(DisplayAidsTest, FpsDisplayShowsTheIntervalAverageAndKeepsItWhilePaused) {
    GameObject& label = GameObject::Create("FPS");
    auto& text = label.AddComponent<Text>();
    label.AddComponent<FPSDisplay>();
    // Steps of powers of two add up exactly to the half-second interval.
    world.RunFrames(16, 1.0 / 32);
    EXPECT_EQ(text.text(), "32.00");
    world.RunFrames(8, 1.0 / 16);
    EXPECT_EQ(text.text(), "16.00");
    Time::timeScale = 0.0f;
    // More than three seconds of frame time, but at time scale 0 none of it counts toward the
    // interval.
    world.RunFrames(100, 1.0 / 32);
    EXPECT_EQ(text.text(), "16.00") << "frames without game time leave the last value";
    // At half speed a frame of 1/64 second adds 1/128 second of game time, so the half-second
    // interval takes 64 frames and 63 fall just short. The rate is 0.5 / (1/128) = 64.
    Time::timeScale = 0.5f;
    world.RunFrames(63, 1.0 / 64);
    EXPECT_EQ(text.text(), "16.00") << "the interval counts game time";
    world.RunFrames(1, 1.0 / 64);
    EXPECT_EQ(text.text(), "64.00") << "time scale / frame time";
}

TEST_F(DisplayAidsTest, FpsDisplayWithoutALabelSwitchesItselfOff) {
    auto& display = GameObject::Create("NoLabel").AddComponent<FPSDisplay>();
    world.RunFrames(2);
    EXPECT_FALSE(display.enabled());
}

TEST_F(DisplayAidsTest, FpsCounterAveragesAndIgnoresTheFirstTenFramesForItsExtremes) {
    auto& counter = GameObject::Create("Level").AddComponent<FPSCounter>();
    world.RunFrames(10, 0.01);  // 100 fps
    EXPECT_EQ(FPSCounter::instance.get(), &counter);
    // Infinity and zero are the starting values, which the first counted frame replaces whatever
    // its rate.
    EXPECT_TRUE(std::isinf(counter.minFPS));
    EXPECT_FLOAT_EQ(counter.maxFPS, 0.0f);
    EXPECT_NEAR(counter.avgFPS, 100.0f, 1e-3f);
    world.RunFrames(10, 0.05);  // 20 fps
    world.RunFrames(1, 0.025);  // 40 fps
    EXPECT_EQ(counter.framesPassed, 21);
    EXPECT_NEAR(counter.minFPS, 20.0f, 1e-3f);
    EXPECT_NEAR(counter.maxFPS, 40.0f, 1e-3f) << "the fast first frames do not count as the highest";
    // The average is the mean of the per-frame rates and includes the first ten frames: 1240 / 21,
    // about 59. Dividing 21 frames by the 0.625 seconds they took would give 33.6 instead.
    EXPECT_NEAR(counter.avgFPS, (10 * 100.0f + 10 * 20.0f + 40.0f) / 21.0f, 1e-2f);
}

}  // namespace
