/*
 * Checks when and on which thread the continuations of a ServiceTask run. The tests end a task
 * through its TaskCompletionSource, or use one that never ends, then step frames on the TestWorld
 * and read what the continuations recorded. A continuation is expected only once a frame has run
 * after the end. The fixture attaches MainThreadExecutor in SetUp, before a test registers its
 * first continuation.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/services/ServiceTask.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace {

class ServiceTaskTest : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override { MainThreadExecutor::AttachToRunningEngine(); }
};

TEST_F(ServiceTaskTest, EachEndReachesContinuationsAddedBeforeAndAfterItOnceAFrameLater) {
    enum class End { Result, Fault, Cancel };
    for (End end : {End::Result, End::Fault, End::Cancel}) {
        TaskCompletionSource<int> source;
        ServiceTask<int> task = source.Task();
        std::vector<std::pair<TaskStatus, std::int64_t>> seen;
        auto note = [&](const ServiceTask<int>& t) { seen.emplace_back(t.Status(), Time::frameCount); };
        task.ContinueWithOnMainThread(note);
        world.RunFrames(2);
        EXPECT_TRUE(seen.empty()) << "a running task continues nothing";
        bool ended = end == End::Result  ? source.TrySetResult(7)
                     : end == End::Fault ? source.TrySetException("server said no")
                                         : source.TrySetCanceled();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(source.TrySetResult(8)) << "a task ends once";
        task.ContinueWithOnMainThread(note);
        // Taken before the frames run: a task that ends in frame 2 must show frame 3 for both
        // continuations. Running three frames leaves two more in which a repeated call would add a
        // third entry.
        const std::int64_t endedIn = Time::frameCount;
        world.RunFrames(3);
        ASSERT_EQ(seen.size(), 2u);
        for (auto& [status, frame] : seen) {
            EXPECT_EQ(frame, endedIn + 1);
            EXPECT_EQ(status, end == End::Result  ? TaskStatus::RanToCompletion
                              : end == End::Fault ? TaskStatus::Faulted
                                                  : TaskStatus::Canceled);
        }
        EXPECT_TRUE(task.IsCompleted());
        if (end == End::Result) {
            EXPECT_EQ(task.Result(), 7);
        } else {
            // Canceling counts as a failure here too: Result throws and Exception has a text, just
            // as after a fault.
            EXPECT_THROW(task.Result(), std::runtime_error);
            EXPECT_FALSE(task.Exception().empty());
        }
    }
}

TEST_F(ServiceTaskTest, ATaskEndedOnAWorkerContinuesOnTheMainThread) {
    TaskCompletionSource<std::string> source;
    std::thread::id continuedOn;
    std::string result;
    source.Task().ContinueWithOnMainThread([&](const ServiceTask<std::string>& t) {
        continuedOn = std::this_thread::get_id();
        result = t.Result();
    });
    // The join makes the next check certain: the worker has already ended the task, yet the
    // continuation still waits for a frame. The lambda's copy of source ends the same task that
    // the original handed out.
    std::thread([source] { source.TrySetResult("values"); }).join();
    EXPECT_TRUE(result.empty()) << "nothing runs on the worker";
    world.RunFrames(1);
    EXPECT_EQ(continuedOn, std::this_thread::get_id());
    EXPECT_EQ(result, "values");
}

TEST_F(ServiceTaskTest, ADefaultTaskNeverEnds) {
    ServiceTask<Unit> task;
    bool continued = false;
    task.ContinueWithOnMainThread([&](const ServiceTask<Unit>&) { continued = true; });
    world.RunFor(2.0);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(continued);
    EXPECT_THROW(task.Result(), std::runtime_error);
}

}  // namespace
