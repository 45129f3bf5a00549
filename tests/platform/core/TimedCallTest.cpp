/*
 * Tests calls that a component schedules by method name: when they fire, in what order, and what
 * cancels them. The fixture's scene creates a Caller whose methods record the real time or count
 * themselves, and Sequencer does the same with names so that order within a frame can be seen.
 * Invoke and InvokeRepeating find the method through the component's message table, and the calls
 * run as the world steps its frames. Most tests go through whole frames, while the allocation test
 * drives the timer queue directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "tests/platform/animation/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

class Caller : public Behaviour {
public:
    std::vector<double> calls;
    int pings = 0;
    void Ring() { calls.push_back(Time::realtimeSinceStartupAsDouble); }
    void Ping() { ++pings; }
    // Throws a plain int, which a handler for std::exception alone would let through.
    void ThrowNumber() { throw 7; }
    void ThrowError() { throw std::runtime_error("broken call"); }
    // Only names listed here can be invoked by string, so a new method meant for Invoke needs an
    // entry. The table is built once, on first use, and extends the one of Behaviour.
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {
                                            MessageEntry::Of("Ring", &Caller::Ring),
                                            MessageEntry::Of("Ping", &Caller::Ping),
                                            MessageEntry::Of("ThrowNumber", &Caller::ThrowNumber),
                                            MessageEntry::Of("ThrowError", &Caller::ThrowError),
                                        });
        return table;
    }
};

class TimedCallTest : public ::testing::Test {
protected:
    TestWorld world;
    Caller* caller = nullptr;
    void SetUp() override {
        // The scene function runs at each boot and points caller at the new component, so the
        // pointer is valid only for the scene booted last.
        SceneManager::RegisterScene(
            "Calls", [this] { caller = &GameObject::Create("Caller").AddComponent<Caller>(); });
        world.Boot("Calls");
    }
};

TEST_F(TimedCallTest, InvokeWaitsInScaledTime) {
    struct Case {
        float timeScale;
        int expectedCalls;
        double expectedAt;
    };
    // At scale 0.35 a delay of 1.5 scaled seconds takes 1.5 / 0.35, about 4.29 real seconds, which
    // fits in the 6 seconds run below. At scale 0 the delay never passes.
    const Case cases[] = {{1.0f, 1, 1.5}, {0.35f, 1, 1.5 / 0.35}, {0.0f, 0, 0.0}};
    for (const Case& c : cases) {
        // Booting again gives each case a new Caller with an empty list of calls and nothing
        // scheduled.
        SetUp();
        Time::timeScale = c.timeScale;
        double start = Time::realtimeSinceStartupAsDouble;
        caller->Invoke("Ring", 1.5f);
        EXPECT_TRUE(caller->IsInvoking("Ring"));
        world.RunFor(6.0);
        ASSERT_EQ(static_cast<int>(caller->calls.size()), c.expectedCalls) << "time scale " << c.timeScale;
        if (c.expectedCalls) {
            // A call can only run on a frame, so it may come up to one frame of 1/60 s after its
            // exact time.
            EXPECT_NEAR(caller->calls[0] - start, c.expectedAt, 1.0 / 60 + 1e-6);
        }
        // Under a time scale of 0 the call has not been lost: it is still pending after 6 real
        // seconds.
        EXPECT_EQ(caller->IsInvoking("Ring"), c.expectedCalls == 0);
        Time::timeScale = 1.0f;
    }
}

TEST_F(TimedCallTest, RepeatingCallsKeepTheirRhythmUntilCancelled) {
    caller->InvokeRepeating("Ring", 1.0f, 0.5f);
    // The extra 0.01 s keeps the call due at exactly 2.0 from depending on rounding.
    world.RunFor(2.01);
    ASSERT_EQ(caller->calls.size(), 3u);  // at 1.0, 1.5 and 2.0
    EXPECT_NEAR(caller->calls[2], 2.0, 1e-6);
    caller->CancelInvoke("Ring");
    EXPECT_FALSE(caller->IsInvoking("Ring"));
    world.RunFor(2.0);
    EXPECT_EQ(caller->calls.size(), 3u);
}

TEST_F(TimedCallTest, CancelInvokeWithoutNameCancelsEveryCallOfTheComponent) {
    caller->Invoke("Ring", 0.5f);
    caller->InvokeRepeating("Ping", 0.1f, 0.1f);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    world.RunFor(1.0);
    EXPECT_TRUE(caller->calls.empty());
    EXPECT_EQ(caller->pings, 0);
}

// The two halves differ in what is switched off. A disabled component still receives its pending
// call, whereas deactivating the object drops it for good: activating the object again does not
// bring it back, so the count stays at 1.
TEST_F(TimedCallTest, DeactivationCancelsButDisablingTheComponentDoesNot) {
    caller->Invoke("Ring", 0.5f);
    caller->SetEnabled(false);
    world.RunFor(1.0);
    EXPECT_EQ(caller->calls.size(), 1u);

    caller->Invoke("Ring", 0.5f);
    caller->gameObject().SetActive(false);
    EXPECT_FALSE(caller->IsInvoking("Ring"));
    caller->gameObject().SetActive(true);
    world.RunFor(1.0);
    EXPECT_EQ(caller->calls.size(), 1u);
}

TEST_F(TimedCallTest, AnUnknownMethodIsAnErrorAndSchedulesNothing) {
    caller->Invoke("NoSuchMethod", 0.1f);
    EXPECT_FALSE(caller->IsInvoking());
    EXPECT_TRUE(world.Logged(LogLevel::Error, "NoSuchMethod"));
}

TEST_F(TimedCallTest, AThrowingCallIsReportedAndLaterCallsStillRun) {
    for (const char* thrower : {"ThrowNumber", "ThrowError"}) {
        SetUp();
        // The thrower is scheduled first with the same delay, and ties run in the order scheduled,
        // so Ring comes right after the throw in the same frame.
        caller->Invoke(thrower, 0.1f);
        caller->Invoke("Ring", 0.1f);
        world.RunFor(0.5);
        EXPECT_TRUE(world.Logged(LogLevel::Error, thrower)) << thrower;
        EXPECT_EQ(caller->calls.size(), 1u) << "a call due in the same frame still runs after " << thrower;
        caller->Invoke("Ring", 0.1f);
        world.RunFor(0.5);
        EXPECT_EQ(caller->calls.size(), 2u) << "and so do the calls of later frames, after " << thrower;
    }
}

// Calls that note their names, to see the order of the calls due in one frame.
class Sequencer : public Behaviour {
public:
    std::vector<std::string> order;
    void A() { order.push_back("A"); }
    void B() { order.push_back("B"); }
    void C() { order.push_back("C"); }
    void CancelsC() {
        order.push_back("CancelsC");
        // Removes a call while the due calls are being run, even one that is due in this very
        // frame.
        CancelInvoke("C");
    }
    void Leaves() {
        order.push_back("Leaves");
        // Deactivation cancels the object's calls from inside one of them, including the repeating
        // call that is running.
        gameObject().SetActive(false);
    }
    void Again() {
        order.push_back("Again");
        // With a delay of zero the new call is due at once; if it ran in the same frame, it would
        // schedule itself again without end.
        Invoke("Again", 0.0f);
    }
    const MessageTable& Messages() const override {
        static const MessageTable table(Behaviour::Messages(),
                                        {
                                            MessageEntry::Of("A", &Sequencer::A),
                                            MessageEntry::Of("B", &Sequencer::B),
                                            MessageEntry::Of("C", &Sequencer::C),
                                            MessageEntry::Of("CancelsC", &Sequencer::CancelsC),
                                            MessageEntry::Of("Again", &Sequencer::Again),
                                            MessageEntry::Of("Leaves", &Sequencer::Leaves),
                                        });
        return table;
    }
};

TEST_F(TimedCallTest, CallsDueInOneFrameRunEarliestFirstTiesInTheOrderScheduled) {
    struct Scheduled {
        const char* method;
        float delay;
    };
    struct Case {
        std::vector<Scheduled> calls;
        std::vector<std::string> expected;
    };
    // In the first case B and A tie at 0.01 and B was scheduled first, so the order is B, A, C. In
    // the last, CancelsC runs at 0.01 and takes away C, due at 0.03 in the same frame.
    const Case cases[] = {
        {{{"C", 0.03f}, {"B", 0.01f}, {"A", 0.01f}}, {"B", "A", "C"}},
        {{{"A", 0.02f}, {"B", 0.02f}, {"C", 0.02f}}, {"A", "B", "C"}},
        {{{"C", 0.03f}, {"CancelsC", 0.01f}, {"A", 0.02f}}, {"CancelsC", "A"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own Sequencer, so order starts empty.
        auto& sequencer = caller->gameObject().AddComponent<Sequencer>();
        for (const Scheduled& call : c.calls)
            sequencer.Invoke(call.method, call.delay);
        // A single frame of 0.05 s passes the longest delay, 0.03, so that every call of a case
        // falls due together.
        world.RunFrames(1, 0.05);
        EXPECT_EQ(sequencer.order, c.expected);
        Object::Destroy(&sequencer);
    }
}

TEST_F(TimedCallTest, ARepeatingCallThatDeactivatesItsObjectEndsItsCalls) {
    auto& sequencer = GameObject::Create("Leaver").AddComponent<Sequencer>();
    // Leaves is scheduled before A, so it deactivates the object first and A, due in the same
    // frame, must not run. An interval of zero still means one call a frame, which gives Ping its
    // 3 calls in 3 frames.
    sequencer.InvokeRepeating("Leaves", 0.0f, 0.0f);
    sequencer.Invoke("A", 0.0f);
    caller->InvokeRepeating("Ping", 0.0f, 0.0f);
    world.RunFrames(3);
    EXPECT_EQ(sequencer.order, (std::vector<std::string>{"Leaves"}));
    EXPECT_FALSE(sequencer.IsInvoking());
    EXPECT_EQ(caller->pings, 3) << "the other object's calls go on";
}

TEST_F(TimedCallTest, ACallScheduledByACallWaitsForTheNextFrame) {
    auto& sequencer = caller->gameObject().AddComponent<Sequencer>();
    sequencer.Invoke("Again", 0.0f);
    world.RunFrames(3);
    // One call for each of the three frames, as each run schedules the next.
    EXPECT_EQ(sequencer.order.size(), 3u);
}

// A repeating call fires at most once a frame and keeps the phase of its rhythm; a slot that passed while
// another call or a long frame held the clock is dropped, so a hitch never brings a burst of calls.
TEST_F(TimedCallTest, RepeatingCallsDropMissedSlotsInsteadOfBunchingThem) {
    double start = Time::realtimeSinceStartupAsDouble;
    caller->InvokeRepeating("Ring", 0.1f, 0.1f);
    world.RunFrames(33);  // to 0.55: slots 0.1 to 0.5
    ASSERT_EQ(caller->calls.size(), 5u);
    world.RunFrames(1, 0.3);  // a hitch to 0.85: slots 0.6, 0.7 and 0.8 passed in one frame
    ASSERT_EQ(caller->calls.size(), 6u) << "one call for the whole hitch";
    world.RunFrames(30);  // to 1.35: slots 0.9 to 1.3, on the old rhythm
    ASSERT_EQ(caller->calls.size(), 11u) << "no burst after the hitch";
    // Call 5 came at the end of the hitch, at 0.85, off the rhythm, so the check starts with call
    // 6 at 0.9 and ends with call 10 at 1.3. Slots of 0.1 s are six frames of 1/60 apart and fall
    // on frame times, which allows the tight tolerance.
    for (std::size_t i = 6; i < caller->calls.size(); ++i)
        EXPECT_NEAR(caller->calls[i] - start, 0.9 + 0.1 * static_cast<double>(i - 6), 1e-6);
}

TEST_F(TimedCallTest, AnIntervalShorterThanAFrameFiresOnceAFrameAndBuildsNoDebt) {
    caller->InvokeRepeating("Ping", 0.0f, 0.005f);
    // One second holds 200 slots of 0.005 s but only 60 frames, so about 140 slots are dropped
    // here. Any that were kept would show up as extra pings in the short frames below.
    world.RunFrames(60);
    EXPECT_EQ(caller->pings, 60) << "once a frame at 60 frames a second";
    caller->pings = 0;
    world.RunFrames(100, 0.001);  // frames shorter than the interval: 0.1 s holds 20 slots
    EXPECT_EQ(caller->pings, 20) << "the slots missed at 60 frames a second are not owed";
}

TEST_F(TimedCallTest, CancellingManyCallsLeavesTheOthersOnTime) {
    // Every fourth of the 300 calls is a Ring, which makes 75, spread among 225 Pings. The delays
    // run from 0.5 to 0.799 s, so the one second run below covers them all.
    for (int i = 0; i < 300; ++i)
        caller->Invoke(i % 4 == 0 ? "Ring" : "Ping", 0.5f + 0.001f * static_cast<float>(i));
    caller->CancelInvoke("Ping");
    world.RunFor(1.0);
    EXPECT_EQ(caller->calls.size(), 75u);
    EXPECT_EQ(caller->pings, 0);
    // Taking out three quarters of the queue must not disturb the order of the rest.
    EXPECT_TRUE(std::is_sorted(caller->calls.begin(), caller->calls.end()));
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(TimedCallTest, RunningRepeatingCallsAllocatesNothing) {
    for (int i = 0; i < 50; ++i)
        caller->InvokeRepeating("Ping", 0.0f, 0.01f);
    // Calling RunDue directly with a clock advanced by hand keeps the rest of the frame out of the
    // allocation count.
    TimedCalls& timed = world.engine().world().timedCalls;
    double now = Time::timeAsDouble;
    // Five passes before counting let any storage that grows on first use reach its size.
    for (int i = 0; i < 5; ++i)
        timed.RunDue(now += 1.0 / 60);
    AllocationCounter::Start();
    for (int i = 0; i < 40; ++i)
        timed.RunDue(now += 1.0 / 60);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    // The interval of 0.01 s is shorter than the 1/60 s step, so each of the 50 calls fires once
    // in each of the 5 + 40 passes.
    EXPECT_EQ(caller->pings, 50 * 45);
}

}  // namespace
