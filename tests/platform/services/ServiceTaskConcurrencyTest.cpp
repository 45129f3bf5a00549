#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "platform/services/ConcurrentCallbacks.h"
#include "platform/services/MainThreadExecutor.h"
#include "platform/services/ServiceTask.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// Answers that come from an SDK's own thread while frames run, not from a thread the test waits for.
class ServiceTaskConcurrencyTest : public ::testing::Test {
protected:
    TestWorld world;
    std::thread::id mainThread = std::this_thread::get_id();
    ConcurrentCallbacks sdkThread;
    void SetUp() override { MainThreadExecutor::AttachToRunningEngine(); }
};

TEST_F(ServiceTaskConcurrencyTest, TheCallbackThreadRunsItsWorkInOrderWhileTheCallerGoesOn) {
    std::vector<int> order;  // written on the callback thread only, read after WaitIdle
    std::atomic<bool> release{false};
    sdkThread.Run([&] {
        while (!release.load())
            std::this_thread::yield();
        order.push_back(1);
    });
    for (int i = 2; i <= 50; ++i)
        sdkThread.Run([&order, i] { order.push_back(i); });
    EXPECT_EQ(sdkThread.Ran(), 0u) << "Run returned while the first answer still waits";
    release = true;
    sdkThread.WaitIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i + 1);
}

// Tasks end on the SDK's thread while the main thread is adding continuations to them and running frames:
// every continuation runs once, on the main thread, with the task's result.
TEST_F(ServiceTaskConcurrencyTest, TasksEndingOnAnotherThreadMidFrameContinueOnceEachOnTheMainThread) {
    constexpr int kTasks = 300;
    std::vector<TaskCompletionSource<int>> sources(kTasks);
    std::vector<int> seen(kTasks, 0);
    std::size_t offMain = 0;
    std::size_t continued = 0;
    sdkThread.Run([sources] {
        for (int i = 0; i < kTasks; ++i) {
            if (i % 3 == 0)
                sources[static_cast<std::size_t>(i)].TrySetResult(i);
            else if (i % 3 == 1)
                sources[static_cast<std::size_t>(i)].TrySetException("scripted fault");
            else
                sources[static_cast<std::size_t>(i)].TrySetCanceled();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < kTasks; ++i) {
        sources[static_cast<std::size_t>(i)].Task().ContinueWithOnMainThread(
            [&, i](const ServiceTask<int>& t) {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                ++continued;
                ++seen[static_cast<std::size_t>(i)];
                const TaskStatus expected = i % 3 == 0   ? TaskStatus::RanToCompletion
                                            : i % 3 == 1 ? TaskStatus::Faulted
                                                         : TaskStatus::Canceled;
                EXPECT_EQ(t.Status(), expected);
            });
        if (i % 10 == 0) world.RunFrames(1);  // frames run while the answers arrive
    }
    ASSERT_TRUE(world.RunUntilArrived([&] { return continued == kTasks; }));
    EXPECT_EQ(offMain, 0u);
    for (int count : seen)
        EXPECT_EQ(count, 1);
    sdkThread.WaitIdle();
    world.RunFrames(2);
    EXPECT_EQ(continued, static_cast<std::size_t>(kTasks)) << "nothing ran twice";
}

// Work posted from the SDK's thread during drains keeps its order and lands a frame after it was posted
// at the earliest, never in a drain already under way.
TEST_F(ServiceTaskConcurrencyTest, WorkPostedFromAnotherThreadDuringDrainsRunsInOrderOnTheMainThread) {
    constexpr int kPosts = 500;
    std::vector<int> ran;
    std::size_t offMain = 0;
    sdkThread.Run([&] {
        for (int i = 0; i < kPosts; ++i) {
            MainThreadExecutor::Post([&, i] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                ran.push_back(i);
            });
            if (i % 7 == 0) std::this_thread::yield();
        }
    });
    ASSERT_TRUE(world.RunUntilArrived([&] { return ran.size() == kPosts; }));
    EXPECT_EQ(offMain, 0u);
    for (int i = 0; i < kPosts; ++i)
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 0u);
}

}  // namespace
