/*
 * Checks when and on which thread work given to the main-thread executor runs. Posted work waits
 * for the next frame and timed work for a span of real time, so each test posts first and then
 * runs the world. The executor is used through static calls, and its queue must not carry over
 * from one engine to the next; the last test builds two worlds in turn to show this.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/services/MainThreadExecutor.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class MainThreadExecutorTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override { MainThreadExecutor::AttachToRunningEngine(); }
};

TEST_F(MainThreadExecutorTest, WorkRunsInTheNextFrameAndWorkItPostsInTheOneAfter) {
    std::vector<std::int64_t> frames;
    world.RunFrames(1);
    MainThreadExecutor::Post([&] {
        frames.push_back(Time::frameCount);
        // Posted while the queue is being run. It must wait for another frame, otherwise work that
        // keeps posting itself could hold up a frame for good.
        MainThreadExecutor::Post([&] { frames.push_back(Time::frameCount); });
    });
    // Read before any further frame runs, so it is the frame of the post: if it is 5, the two
    // pieces run in 6 and 7.
    const std::int64_t posted = Time::frameCount;
    world.RunFrames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], posted + 1);
    EXPECT_EQ(frames[1], posted + 2);
}

TEST_F(MainThreadExecutorTest, TimedWorkWaitsRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        Time::timeScale = scale;
        double ranAt = -1.0;
        const double start = Time::realtimeSinceStartupAsDouble;
        MainThreadExecutor::PostAfterRealtime(0.3, [&] { ranAt = Time::realtimeSinceStartupAsDouble; });
        // 0.27 s is short of the 0.3 s delay; with the next 0.06 s the total is 0.33 s, more than
        // one frame past it.
        world.RunFor(0.27);
        EXPECT_LT(ranAt, 0.0) << "time scale " << scale;
        world.RunFor(0.06);
        EXPECT_NEAR(ranAt - start, 0.3, 1.0 / 60 + 1e-6) << "time scale " << scale;
    }
}

TEST_F(MainThreadExecutorTest, WorkFromAWorkerThreadRunsOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            MainThreadExecutor::Post([&] { ranOn.push_back(std::this_thread::get_id()); });
        }
    });
    // After the join all 50 pieces are queued, so the single frame below has to run every one of
    // them.
    worker.join();
    world.RunFrames(1);
    ASSERT_EQ(ranOn.size(), 50u);
    for (auto id : ranOn)
        EXPECT_EQ(id, mainThread);
}

TEST_F(MainThreadExecutorTest, FailingWorkIsLoggedAndTheRestStillRuns) {
    int ran = 0;
    MainThreadExecutor::Post([] { throw std::runtime_error("boom"); });
    MainThreadExecutor::Post([&] { ++ran; });
    world.RunFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "boom"));
}

TEST(MainThreadExecutorResetTest, WorkLeftByOneRunNeverRunsInTheNext) {
    bool ran = false;
    {
        TestWorld first;
        MainThreadExecutor::AttachToRunningEngine();
        MainThreadExecutor::Post([&] { ran = true; });
        MainThreadExecutor::PostAfterRealtime(0.5, [&] { ran = true; });
    }
    TestWorld second;
    MainThreadExecutor::AttachToRunningEngine();
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 0u);
    // One second outlasts the 0.5 s delay of the timed work left by the first world, so it would
    // have run by now had it survived.
    second.RunFor(1.0);
    EXPECT_FALSE(ran);
    // The new engine drains too: it was attached afresh.
    MainThreadExecutor::Post([&] { ran = true; });
    second.RunFrames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
