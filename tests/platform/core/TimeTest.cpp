/*
 * Steps the engine by chosen frame lengths and compares the scaled, unscaled and smoothed clocks
 * with what each step should have added. The clocks are static members of Time, so a test either
 * measures differences across a frame or counts on the clocks standing at zero after Boot.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class TimeTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override {
        SceneManager::RegisterScene("Clock", [] {});
        world.Boot("Clock");
    }
};

TEST_F(TimeTest, ScaledAndUnscaledClocksAdvanceAsTheFrameSays) {
    struct Case {
        float timeScale;
        double step;
        float expectedDelta;
    };
    // For a step of 2.0 the delta is first cut to 1/3 and then scaled, so a scale of 0.5 gives
    // 1/6; scaling first would give 1.0 and then 1/3.
    const Case cases[] = {
        {1.0f, 0.02, 0.02f},      {0.35f, 0.02, 0.007f},
        {0.0f, 0.02, 0.0f},       {1.0f, 2.0, 1.0f / 3.0f},  // a long frame is capped before scaling
        {0.5f, 2.0, 1.0f / 6.0f}, {-1.0f, 0.02, 0.0f},       // a negative scale counts as a pause
    };
    for (const Case& c : cases) {
        Time::timeScale = c.timeScale;
        // All cases share one world and its clocks keep running, so each case compares against the
        // values from just before its own frame.
        double timeBefore = Time::timeAsDouble, realBefore = Time::realtimeSinceStartupAsDouble;
        auto framesBefore = Time::frameCount;
        world.RunFrames(1, c.step);
        EXPECT_NEAR(Time::deltaTime, c.expectedDelta, 1e-6) << c.timeScale << " " << c.step;
        EXPECT_NEAR(Time::timeAsDouble - timeBefore, c.expectedDelta, 1e-6);
        // The cap holds for scaled time only: a frame of 2.0 seconds shows up here, and in the
        // real time below, at its full length.
        EXPECT_NEAR(Time::unscaledDeltaTime, c.step, 1e-6);
        EXPECT_NEAR(Time::realtimeSinceStartupAsDouble - realBefore, c.step, 1e-9);
        EXPECT_EQ(Time::frameCount, framesBefore + 1);
    }
}

TEST_F(TimeTest, TheSimulatedStepFollowsTheTargetFrameRate) {
    Application::targetFrameRate = 30;
    world.RunFor(1.0);
    // This is an absolute count, 1.0 s in steps of 1/30, so it also relies on Boot having run no
    // counted frame.
    EXPECT_EQ(Time::frameCount, 30);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble, 1.0, 1e-9);
    // A rate of -1 sets no target, and the simulated step is then 1/60.
    Application::targetFrameRate = -1;
    EXPECT_DOUBLE_EQ(Engine::SimulatedStep(), 1.0 / 60.0);
}

TEST_F(TimeTest, SmoothDeltaTimeFollowsAChangedFrameRateGradually) {
    // Ten equal frames settle the average at 0.02, so that the single longer frame next shows as a
    // value strictly between the old and the new length.
    world.RunFrames(10, 0.02);
    EXPECT_NEAR(Time::smoothDeltaTime, 0.02f, 1e-6);
    world.RunFrames(1, 0.04);
    EXPECT_GT(Time::smoothDeltaTime, 0.02f);
    EXPECT_LT(Time::smoothDeltaTime, 0.04f);
    world.RunFrames(60, 0.04);
    EXPECT_NEAR(Time::smoothDeltaTime, 0.04f, 1e-4);
}

}  // namespace
