/*
 * Checks that actions given to Enqueue, from whichever thread, run on the thread that drives the
 * frames, in order and at most five per frame. Bootstrap adds the queue object; until then actions
 * only wait, and afterwards the object outlives scene loads. The tests enqueue lambdas that record
 * their run, advance the frames and compare the record with what was queued. The last test covers
 * the shared GameManagerStatic flags, which also keep their values across a scene load.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/GameManagerStatic.h"
#include "foundation/MainThreadQueue.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    TestWorld world;
    // Filled by queued actions, which run during frames on the test's own thread, so it needs no
    // lock.
    std::vector<int> ran;

    void SetUp() override {
        SceneManager::RegisterScene("Stage", [] { GameObject::Create("Stage"); });
        SceneManager::RegisterScene("Next", [] { GameObject::Create("Next"); });
    }
    void BootWithQueue() {
        MainThreadQueue::Bootstrap();
        world.Boot("Stage");
    }
};

TEST_F(MainThreadQueueTest, TwelveActionsRunFiveFiveAndTwoInOrderThroughAFailure) {
    BootWithQueue();
    for (int i = 0; i < 12; ++i) {
        MainThreadQueue::Enqueue([this, i] {
            ran.push_back(i);
            // Thrown after the push, so 2 still appears in the record, and the actions behind it
            // must run as if nothing had happened.
            if (i == 2) throw std::runtime_error("callback broke");
        });
    }
    world.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4})) << "the throwing action counts toward the five";
    world.RunFrames(1);
    EXPECT_EQ(ran.size(), 10u);
    world.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);

    bool debugLine = false;
    // The flag stays false when no line matches; with several matches the last one decides.
    for (const auto& [level, line] : world.Log())
        if (line.find("callback broke") != std::string::npos) debugLine = (level == LogLevel::Debug);
    EXPECT_TRUE(debugLine) << "the failure is logged at debug level";
}

TEST_F(MainThreadQueueTest, EmptyActionsAreIgnored) {
    BootWithQueue();
    // Both calls pass an empty std::function, which would throw std::bad_function_call if it were
    // run.
    MainThreadQueue::Enqueue({});
    MainThreadQueue::Enqueue(std::function<void()>(nullptr));
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
}

TEST_F(MainThreadQueueTest, ActionsWaitForTheQueueObjectAndItSurvivesSceneLoads) {
    MainThreadQueue::Enqueue([this] { ran.push_back(1); });
    world.Boot("Stage");
    world.RunFrames(3);
    EXPECT_TRUE(ran.empty()) << "no queue object yet";

    MainThreadQueue::Bootstrap();
    MainThreadQueue::Bootstrap();
    // No RunFrames call follows before the check, so the load itself has to run the frame in which
    // the waiting action is taken.
    ASSERT_TRUE(world.LoadScene("Next"));
    EXPECT_EQ(ran, (std::vector<int>{1})) << "the early action ran in the first frame of the queue";
    ASSERT_NE(world.Find("MainThreadQueue"), nullptr);
    EXPECT_EQ(FindObjectsOfType<MainThreadQueue>().size(), 1u) << "a second bootstrap adds nothing";
    for (int i = 0; i < 6; ++i)
        MainThreadQueue::Enqueue([this] { ran.push_back(2); });
    world.RunFrames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 2, 2, 2, 2})) << "still five per frame";
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
}

TEST_F(MainThreadQueueTest, ActionsFromSeveralThreadsAllRunOnTheMainThreadInProducerOrder) {
    BootWithQueue();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    // One list per producer, changed only by actions as they run. As long as these stay on the
    // main thread, the lists need no lock and can be counted between frames.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            // Holds the producers until all of them exist, so that their pushes overlap.
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // The action refers to locals of this test, so it must have run before they go out
                // of scope, while t and i are copied because they change. The counter is atomic
                // since it is meant to catch runs on other threads.
                MainThreadQueue::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    go = true;
    // Frames run while the producers are still pushing.
    int frames = 0;
    auto total = [&] {
        std::size_t n = 0;
        for (const auto& s : seen)
            n += s.size();
        return n;
    };
    // 800 actions at five per frame need at least 160 frames, and more when the producers fall
    // behind. The limit keeps a lost action from hanging the test.
    while (total() < kThreads * kEach && frames < 10000) {
        world.RunFrames(1);
        ++frames;
    }
    // Joined before the assertions below, because an early return would destroy a joinable
    // std::thread and end the process.
    for (auto& producer : producers)
        producer.join();
    EXPECT_EQ(offMain, 0);
    EXPECT_GE(frames, kThreads * kEach / MainThreadQueue::maxPerFrame);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << "producer " << t;
        // Order is promised only within one producer; how the four mix is left open.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i) << "producer " << t;
    }
}

TEST_F(MainThreadQueueTest, TheSharedFlagsAreOneObjectForTheWholeLaunch) {
    world.Boot("Stage");
    GameManagerStatic& flags = GameManagerStatic::Instance();
    EXPECT_FALSE(flags.gunPickup);
    EXPECT_FALSE(flags.isFeaturedGuns);
    EXPECT_FALSE(flags.isBackFromOfflineMode);
    EXPECT_EQ(flags.GunsStoreFrom, 0);
    EXPECT_EQ(flags.FromGunsToStore, 0);
    EXPECT_EQ(flags.MenusBackCount, 0);
    flags.MenusBackCount = 2;
    flags.isBackFromOfflineMode = true;
    ASSERT_TRUE(world.LoadScene("Next"));
    // Comparing addresses shows that the load kept the same object, where equal values alone could
    // come from a copy.
    EXPECT_EQ(&GameManagerStatic::Instance(), &flags);
    EXPECT_EQ(GameManagerStatic::Instance().MenusBackCount, 2);
    EXPECT_TRUE(GameManagerStatic::Instance().isBackFromOfflineMode);
}

}  // namespace
